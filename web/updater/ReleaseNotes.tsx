import Markdown, { type Components } from 'react-markdown'
import remarkGfm from 'remark-gfm'

// Release notes are short: first-level headings at body size, the next two levels small, tight lists.
const components: Components = {
  h1: (props) => <h3 className="mt-2 mb-1 text-[13px] font-semibold text-(--text-1) first:mt-0" {...props} />,
  h2: (props) => <h4 className="mt-2 mb-1 text-[12px] font-semibold text-(--text-1) first:mt-0" {...props} />,
  h3: (props) => <h5 className="mt-2 mb-1 text-[11px] font-semibold text-(--text-2) first:mt-0" {...props} />,
  p: (props) => <p className="my-1" {...props} />,
  ul: (props) => <ul className="my-1 list-disc pl-5" {...props} />,
  ol: (props) => <ol className="my-1 list-decimal pl-5" {...props} />,
  li: (props) => <li className="my-0.5 [&>input]:mr-1.5" {...props} />,
  a: (props) => <a className="text-(--k-primary) underline underline-offset-2" target="_blank" rel="noreferrer" {...props} />,
  code: (props) => <code className="rounded bg-(--bg-3) px-1 font-mono text-[11px]" {...props} />,
  table: (props) => <table className="my-2 w-full border-collapse text-[12px]" {...props} />,
  th: (props) => <th className="border border-(--border-default) px-2 py-1 text-left font-medium" {...props} />,
  td: (props) => <td className="border border-(--border-default) px-2 py-1" {...props} />,
}

export function ReleaseNotes({ body }: { body: string }) {
  if (body.trim() === '') return <p className="text-(--text-3) italic">No release notes.</p>
  return (
    <Markdown remarkPlugins={[remarkGfm]} components={components}>
      {body}
    </Markdown>
  )
}

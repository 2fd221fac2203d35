// Lint of the web application, its tests and scripts. Besides the usual TypeScript and hooks rules it
// holds the layering of web/: lower layers never import higher ones (see web/README.md).
import js from '@eslint/js'
import tseslint from 'typescript-eslint'
import reactHooks from 'eslint-plugin-react-hooks'
import globals from 'globals'

// A layer's forbidden neighbours, matched both through the '@/' alias and as relative paths.
const forbid = (...folders) =>
  folders.flatMap((f) => [
    { group: [`@/${f}`, `@/${f}/**`, `**/${f}`, `**/${f}/**`], message: `this layer must not import from web/${f}/` },
  ])

const zustandBan = [{ name: 'zustand', message: 'only web/store/ holds zustand stores' }]
const layerRule = (...folders) => ['error', { patterns: forbid(...folders), paths: zustandBan }]

// web/editor/: feature folders sit side by side over session/, and each is entered through its index.
// Relative paths are matched at the depth of the importing file, so `../x` leaves the folder it names.
const EDITOR_FEATURES = ['background', 'camera', 'header', 'inspector', 'keyboard', 'layers', 'libraries', 'media', 'preview', 'timeline']
const DEPTHS = ['*', '*/*', '*/*/*']
const up = (depth) => '../'.repeat(depth + 1)
const sessionByIndex = (depth) => ({
  group: ['@/editor/session/**', `${up(depth)}session/**`],
  message: 'enter web/editor/session/ through its index (@/editor/session)',
})
const featureRule = (feature, depth) => [
  'error',
  {
    paths: zustandBan,
    patterns: [
      sessionByIndex(depth),
      ...EDITOR_FEATURES.filter((f) => f !== feature).map((f) => ({
        group: [`@/editor/${f}`, `@/editor/${f}/**`, `${up(depth)}${f}`, `${up(depth)}${f}/**`],
        message: `a feature of the editor does not import its sibling web/editor/${f}/: shared needs live in web/editor/session/`,
      })),
      { group: ['@/editor/Editor*', `${up(depth)}Editor*`], message: 'a feature of the editor does not import the page that holds it' },
    ],
  },
]
const editorPageRule = [
  'error',
  {
    paths: zustandBan,
    patterns: [
      { group: ['@/editor/session/**', './session/**'], message: 'enter web/editor/session/ through its index (@/editor/session)' },
      { group: EDITOR_FEATURES.flatMap((f) => [`./${f}/**`, `@/editor/${f}/**`]), message: 'the editor page enters a feature folder through its index' },
    ],
  },
]
const sessionRule = [
  'error',
  {
    paths: zustandBan,
    patterns: [{ group: EDITOR_FEATURES.flatMap((f) => [`@/editor/${f}`, `@/editor/${f}/**`, `../${f}`, `../${f}/**`, `../../${f}/**`]), message: 'the session layer sits below the editor\'s features' }],
  },
]

export default tseslint.config(
  { ignores: ['dist/**', 'build*/**', 'node_modules/**', 'public/**', 'resources/render/**/*.min.js'] },
  js.configs.recommended,
  ...tseslint.configs.recommended,
  {
    files: ['**/*.{ts,tsx}'],
    plugins: { 'react-hooks': reactHooks },
    rules: {
      'react-hooks/rules-of-hooks': 'error',
      'react-hooks/exhaustive-deps': 'warn',
      '@typescript-eslint/no-unused-vars': ['error', { argsIgnorePattern: '^_', varsIgnorePattern: '^_', caughtErrorsIgnorePattern: '^_' }],
      '@typescript-eslint/no-explicit-any': 'off',
      'no-empty': ['error', { allowEmptyCatch: true }],
      // `let x` read by a closure before its one assignment is a common, correct shape.
      'prefer-const': ['error', { ignoreReadBeforeAssign: true }],
    },
  },
  { files: ['**/*.{js,mjs}'], languageOptions: { globals: { ...globals.node } } },
  // The render worker and the bench's naive renderer are CommonJS programs run by the system Node.
  {
    files: ['**/*.cjs', 'resources/render/**/*.js'],
    languageOptions: { sourceType: 'commonjs', globals: { ...globals.node } },
    rules: { '@typescript-eslint/no-require-imports': 'off' },
  },
  // Evaluated inside a page, not in Node.
  { files: ['scripts/content/lottie/player.mjs'], languageOptions: { globals: { ...globals.browser } } },
  // Anything outside web/store/ may not hold a zustand store.
  { files: ['web/**/*.{ts,tsx}'], ignores: ['web/store/**'], rules: { 'no-restricted-imports': ['error', { paths: zustandBan }] } },
  { files: ['web/model/**/*.{ts,tsx}', 'web/motion/**/*.{ts,tsx}', 'web/composition/**/*.{ts,tsx}'], rules: { 'no-restricted-imports': layerRule('storage', 'store', 'platform') } },
  { files: ['web/ui/**/*.{ts,tsx}'], rules: { 'no-restricted-imports': layerRule('storage', 'store', 'platform') } },
  { files: ['web/platform/**/*.{ts,tsx}'], rules: { 'no-restricted-imports': layerRule('model', 'storage', 'store', 'motion', 'composition') } },
  { files: ['web/storage/**/*.{ts,tsx}'], rules: { 'no-restricted-imports': layerRule('store', 'composition') } },
  ...EDITOR_FEATURES.flatMap((f) => DEPTHS.map((d, depth) => ({ files: [`web/editor/${f}/${d}.{ts,tsx}`], rules: { 'no-restricted-imports': featureRule(f, depth) } }))),
  { files: ['web/editor/*.{ts,tsx}'], rules: { 'no-restricted-imports': editorPageRule } },
  { files: ['web/editor/session/**/*.{ts,tsx}'], rules: { 'no-restricted-imports': sessionRule } },
)

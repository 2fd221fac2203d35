import { forwardRef, type ButtonHTMLAttributes } from 'react'
import { cva, type VariantProps } from 'class-variance-authority'
import { cn } from './cn'

export const buttonVariants = cva(
  'inline-flex shrink-0 select-none items-center justify-center gap-1.5 whitespace-nowrap rounded-md font-medium transition-colors outline-none focus-visible:ring-2 focus-visible:ring-[var(--k-primary)]/60 disabled:pointer-events-none disabled:opacity-45 [&_svg]:size-4 [&_svg]:shrink-0',
  {
    variants: {
      variant: {
        primary: 'bg-[var(--k-primary)] text-[var(--k-primary-fg)] hover:bg-[var(--k-primary-hover)] active:bg-[var(--k-primary-pressed)]',
        secondary: 'border border-[var(--border-default)] bg-[var(--bg-3)] text-[var(--text-1)] hover:bg-[var(--bg-4)]',
        ghost: 'text-[var(--text-2)] hover:bg-[var(--bg-3)] hover:text-[var(--text-1)] data-[active=true]:bg-[var(--bg-3)] data-[active=true]:text-[var(--text-1)]',
        danger: 'bg-[var(--k-danger)] text-[var(--bg-0)] hover:opacity-90',
      },
      size: {
        sm: 'h-7 px-2.5 text-xs',
        md: 'h-8 px-3 text-[13px]',
        icon: 'size-7 p-0',
      },
    },
    defaultVariants: { variant: 'secondary', size: 'md' },
  },
)

export type ButtonProps = ButtonHTMLAttributes<HTMLButtonElement> & VariantProps<typeof buttonVariants>

/** The app's button; `type` defaults to "button" so it never submits a form by accident. */
export const Button = forwardRef<HTMLButtonElement, ButtonProps>(function Button({ className, variant, size, type = 'button', ...props }, ref) {
  return <button ref={ref} type={type} className={cn(buttonVariants({ variant, size }), className)} {...props} />
})

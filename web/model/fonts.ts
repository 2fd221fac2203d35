/** System font stacks used by the text defaults and the quick styles. */
export const DISPLAY_FONT = "'SF Pro Display', -apple-system, BlinkMacSystemFont, 'Helvetica Neue', Arial, sans-serif"
export const TEXT_FONT = "'SF Pro Text', -apple-system, BlinkMacSystemFont, 'Helvetica Neue', Arial, sans-serif"
export const ROUNDED_FONT = "'SF Pro Rounded', 'SF Pro Display', -apple-system, 'Helvetica Neue', Arial, sans-serif"
export const SERIF_FONT = "'New York', ui-serif, Georgia, 'Times New Roman', serif"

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

const layerRule = (...folders) => ['error', { patterns: forbid(...folders), paths: zustandBan }]
const zustandBan = [{ name: 'zustand', message: 'only web/store/ holds zustand stores' }]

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
)

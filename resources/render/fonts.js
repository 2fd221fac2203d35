'use strict'
// The application's font folder (resources/fonts, beside this folder): the browser draws the
// export with the same fontconfig configuration and generic families as the editor.
const fs = require('node:fs')
const path = require('node:path')

const FONT_FOLDER = path.join(__dirname, '..', 'fonts')
const FONTCONFIG_FILE = path.join(FONT_FOLDER, 'fonts.conf')
// The fields of the DevTools font families that families.json may set.
const CHROMIUM_GENERICS = ['standard', 'fixed', 'serif', 'sansSerif', 'cursive', 'fantasy', 'math']

/** The browser's environment: this one, with the application's fontconfig file when it is built. */
function fontEnvironment(env = process.env) {
  return fs.existsSync(FONTCONFIG_FILE) ? { ...env, FONTCONFIG_FILE } : { ...env }
}

/** Parameters of Page.setFontFamilies for the faces behind the generic families, or null. */
function genericFontFamilies() {
  let families
  try {
    families = JSON.parse(fs.readFileSync(path.join(FONT_FOLDER, 'families.json'), 'utf8'))
  } catch {
    return null
  }
  const fontFamilies = Object.fromEntries(CHROMIUM_GENERICS.filter((key) => typeof families[key] === 'string').map((key) => [key, families[key]]))
  return { fontFamilies }
}

module.exports = { fontEnvironment, genericFontFamilies, FONTCONFIG_FILE }

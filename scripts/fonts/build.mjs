// Builds the application's font folder (default dist/fonts, reached as resources/fonts): the font
// files of families.mjs, their licences, the fontconfig file that maps the font names of the text
// styles onto them, and families.json with the generic families. Files whose bytes did not change
// are left alone, so fontconfig's cache of the folder stays valid between builds.
import { existsSync, mkdirSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs'
import { basename, dirname, join, resolve } from 'node:path'
import { fileURLToPath } from 'node:url'
import { inflateSync } from 'node:zlib'
import { ALIASES, GENERIC_FAMILIES, SHIPPED, WEIGHTS } from './families.mjs'

const repo = resolve(dirname(fileURLToPath(import.meta.url)), '../..')
const out = resolve(process.argv[2] ?? join(repo, 'dist/fonts'))

/** A WOFF 1.0 file unpacked into the OpenType file it wraps. */
export function woffToSfnt(woff) {
  if (woff.toString('latin1', 0, 4) !== 'wOFF') throw new Error('not a WOFF file')
  const flavor = woff.readUInt32BE(4)
  const numTables = woff.readUInt16BE(12)
  const tables = []
  for (let i = 0; i < numTables; i++) {
    const entry = 44 + i * 20
    const offset = woff.readUInt32BE(entry + 4)
    const compLength = woff.readUInt32BE(entry + 8)
    const origLength = woff.readUInt32BE(entry + 12)
    const stored = woff.subarray(offset, offset + compLength)
    const data = compLength < origLength ? inflateSync(stored) : stored
    if (data.length !== origLength) throw new Error(`table ${i} unpacks to ${data.length} bytes, not ${origLength}`)
    tables.push({ tag: woff.subarray(entry, entry + 4), checksum: woff.readUInt32BE(entry + 16), data })
  }
  const pad = (n) => (n + 3) & ~3
  let size = 12 + 16 * numTables
  for (const table of tables) size += pad(table.data.length)
  const sfnt = Buffer.alloc(size)
  const entrySelector = Math.floor(Math.log2(numTables))
  const searchRange = 2 ** entrySelector * 16
  sfnt.writeUInt32BE(flavor, 0)
  sfnt.writeUInt16BE(numTables, 4)
  sfnt.writeUInt16BE(searchRange, 6)
  sfnt.writeUInt16BE(entrySelector, 8)
  sfnt.writeUInt16BE(numTables * 16 - searchRange, 10)
  let at = 12 + 16 * numTables
  tables.forEach((table, i) => {
    const record = 12 + i * 16
    table.tag.copy(sfnt, record)
    sfnt.writeUInt32BE(table.checksum, record + 4)
    sfnt.writeUInt32BE(at, record + 8)
    sfnt.writeUInt32BE(table.data.length, record + 12)
    table.data.copy(sfnt, at)
    at += pad(table.data.length)
  })
  return sfnt
}

const escapeXml = (text) => text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;')

export function fontconfigFile() {
  const aliases = ALIASES.flatMap(([family, names]) =>
    names.map(
      (name) =>
        `  <alias binding="same"><family>${escapeXml(name)}</family><prefer><family>${escapeXml(family)}</family></prefer></alias>`,
    ),
  )
  return `<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<!-- Written by scripts/fonts/build.mjs. The application's processes and the browsers it drives
     use this file in place of the system's configuration, so every page draws the same faces. -->
<fontconfig>
  <dir prefix="relative">.</dir>
  <!-- The machine's fonts only fill in scripts that the shipped families do not cover. -->
  <dir>/usr/share/fonts</dir>
  <dir>/usr/local/share/fonts</dir>
  <dir prefix="xdg">fonts</dir>
  <cachedir>/var/cache/fontconfig</cachedir>
  <cachedir prefix="xdg">fontconfig</cachedir>
  <!-- Bitmap fonts of the machine never stand in for a family. -->
  <selectfont>
    <rejectfont><pattern><patelt name="scalable"><bool>false</bool></patelt></pattern></rejectfont>
  </selectfont>

  <!-- A list of unknown names ends with the sans-serif family. -->
  <match target="pattern">
    <test qual="all" name="family" compare="not_eq"><string>sans-serif</string></test>
    <test qual="all" name="family" compare="not_eq"><string>serif</string></test>
    <test qual="all" name="family" compare="not_eq"><string>monospace</string></test>
    <edit name="family" mode="append_last"><string>sans-serif</string></edit>
  </match>

${aliases.join('\n')}

  <!-- Emoji presentation asks for the colour emoji face. -->
  <match target="pattern">
    <test name="lang"><string>und-zsye</string></test>
    <edit name="family" mode="prepend" binding="strong"><string>Noto Color Emoji</string></edit>
  </match>

  <!-- Grayscale antialiasing with light hinting, the same on every screen and in every export. -->
  <match target="font">
    <edit name="antialias" mode="assign"><bool>true</bool></edit>
    <edit name="hinting" mode="assign"><bool>true</bool></edit>
    <edit name="hintstyle" mode="assign"><const>hintslight</const></edit>
    <edit name="rgba" mode="assign"><const>none</const></edit>
    <edit name="lcdfilter" mode="assign"><const>lcdnone</const></edit>
    <edit name="embeddedbitmap" mode="assign"><bool>true</bool></edit>
  </match>
</fontconfig>
`
}

/** Every file of the folder: name → bytes. */
function folderContents() {
  const files = new Map()
  for (const entry of SHIPPED) {
    const licenceName = `licences/${entry.family.replace(/ /g, '')}.txt`
    if (entry.fontsource) {
      const pkg = join(repo, 'node_modules/@fontsource', entry.fontsource)
      if (!existsSync(pkg)) throw new Error(`${pkg} is missing: run scripts/setup.sh (npm ci) first`)
      let found = 0
      for (const weight of WEIGHTS) {
        const woff = join(pkg, 'files', `${entry.fontsource}-latin-${weight}-normal.woff`)
        if (!existsSync(woff)) continue
        files.set(`${entry.fontsource}-${weight}.ttf`, woffToSfnt(readFileSync(woff)))
        found++
      }
      if (found === 0) throw new Error(`${pkg} has no Latin file in the weights ${WEIGHTS.join(', ')}`)
      files.set(licenceName, readFileSync(join(pkg, 'LICENSE')))
    } else {
      for (const file of entry.files) {
        if (!existsSync(file)) throw new Error(`${file} is missing: run scripts/setup.sh to install the font packages`)
        files.set(basename(file), readFileSync(file))
      }
      files.set(licenceName, readFileSync(entry.licence))
    }
  }
  files.set('fonts.conf', Buffer.from(fontconfigFile()))
  files.set('families.json', Buffer.from(JSON.stringify(GENERIC_FAMILIES, null, 2) + '\n'))
  files.set('README.md', readFileSync(join(repo, 'scripts/fonts/README.md')))
  return files
}

function listFiles(folder, prefix = '') {
  if (!existsSync(folder)) return []
  return readdirSync(folder, { withFileTypes: true }).flatMap((entry) =>
    entry.isDirectory() ? listFiles(join(folder, entry.name), `${prefix}${entry.name}/`) : [`${prefix}${entry.name}`],
  )
}

function build() {
  const files = folderContents()
  let written = 0
  for (const [name, bytes] of files) {
    const path = join(out, name)
    if (existsSync(path) && readFileSync(path).equals(bytes)) continue
    mkdirSync(dirname(path), { recursive: true })
    writeFileSync(path, bytes)
    written++
  }
  for (const name of listFiles(out)) if (!files.has(name)) rmSync(join(out, name))
  if (written > 0) {
    const bytes = [...files.values()].reduce((sum, b) => sum + b.length, 0)
    console.log(`fonts: ${out} (${files.size} files, ${(bytes / 1048576).toFixed(1)} MiB)`)
  }
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) build()

// The hidden file an export is written to until it is finished: ".<name>.<pid>.partial" beside the
// final name. A worker killed hard (SIGKILL, power loss) cannot remove it, so each render first
// removes the partial files of workers that are no longer running from its output folder: only
// files named as ours, and only those whose worker is gone.
const fs = require('node:fs')
const path = require('node:path')

const OURS = /^\..+\.(?:mp4|gif)\.(\d+)\.partial$/

function partialPath(output, pid = process.pid) {
  return path.join(path.dirname(output), `.${path.basename(output)}.${pid}.partial`)
}

function running(pid) {
  try {
    process.kill(pid, 0)
    return true
  } catch (e) {
    // Another user's process of that number is running too.
    return e.code === 'EPERM'
  }
}

/** Removes the stale partial files in `folder`; answers their names. A folder it cannot read has none. */
function removeStalePartials(folder) {
  let names
  try {
    names = fs.readdirSync(folder)
  } catch {
    return []
  }
  const removed = []
  for (const name of names) {
    const pid = Number(OURS.exec(name)?.[1])
    if (!pid || pid === process.pid || running(pid)) continue
    try {
      fs.rmSync(path.join(folder, name), { force: true })
      removed.push(name)
    } catch {
      // Left for the next export.
    }
  }
  return removed
}

module.exports = { partialPath, removeStalePartials }

'use strict'
// How many pages draw an export at once, from what the machine has to spare. Each page draws in a
// browser of its own (a browser composites and reads back its pages' frames on one thread), and a page
// keeps more than one core busy: its renderer, its browser's compositor and the picture's encoding.
const fs = require('node:fs')
const os = require('node:os')

/** Cores a drawing page keeps busy, and the cores left to the encoder. */
const CORES_PER_PAGE = 1.5
const ENCODER_CORES = 1
/** Memory a page and its browser take at most while drawing a full-HD frame. */
const BYTES_PER_PAGE = 600 * 1024 * 1024

/**
 * Pages for an export of `frames` frames: no more than asked for, than the idle cores can keep busy
 * (`load`: processes already running or waiting for a core) and than the available memory holds; one
 * at least, which is never slower than several on a machine with nothing to spare.
 */
function fitPages({ requested, frames, cores, load, availableBytes }) {
  const spareCores = cores - Math.max(0, load) - ENCODER_CORES
  const byCores = Math.floor(spareCores / CORES_PER_PAGE)
  const byMemory = Math.floor(availableBytes / BYTES_PER_PAGE)
  return Math.max(1, Math.min(requested, frames, byCores, byMemory))
}

/**
 * The machine now: its cores, its load (the larger of the last minute's average and the processes
 * running at this moment, since a build that just started has not reached the average yet) and the
 * memory available to new processes.
 */
function machineNow() {
  let running
  try {
    // The fourth field of /proc/loadavg is "running/total"; the reader itself is one of the running.
    running = Number(fs.readFileSync('/proc/loadavg', 'utf8').split(' ')[3].split('/')[0]) - 1
  } catch {
    running = 0
  }
  let availableBytes = os.freemem()
  try {
    const m = /^MemAvailable:\s+(\d+) kB/m.exec(fs.readFileSync('/proc/meminfo', 'utf8'))
    if (m) availableBytes = Number(m[1]) * 1024
  } catch {
    // os.freemem() stands in
  }
  return { cores: os.cpus().length, load: Math.max(os.loadavg()[0], running || 0), availableBytes }
}

module.exports = { fitPages, machineNow, CORES_PER_PAGE, BYTES_PER_PAGE }

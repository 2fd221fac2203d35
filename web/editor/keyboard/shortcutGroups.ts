// The list that the keyboard shortcuts dialog shows. Ctrl is the command key on this system.
export interface ShortcutRow {
  keys: string[]
  description: string
}

export interface ShortcutGroup {
  label: string
  rows: ShortcutRow[]
}

const CMD = 'Ctrl'

export const SHORTCUT_GROUPS: ShortcutGroup[] = [
  {
    label: 'Playback',
    rows: [
      { keys: ['Space'], description: 'Play / pause' },
      { keys: ['←'], description: 'Previous frame' },
      { keys: ['→'], description: 'Next frame' },
      { keys: ['Shift', '←/→'], description: '10 frames back / forward' },
      { keys: ['Home'], description: 'Skip to start' },
      { keys: ['End'], description: 'Skip to end' },
      { keys: ['J'], description: 'Skip back 1 s' },
      { keys: ['K'], description: 'Pause' },
      { keys: ['L'], description: 'Play' },
    ],
  },
  {
    label: 'Layout',
    rows: [
      { keys: [CMD, '1'], description: 'Toggle Layers panel' },
      { keys: [CMD, '2'], description: 'Toggle Inspector' },
      { keys: [CMD, '3'], description: 'Toggle Timeline' },
      { keys: [CMD, '+'], description: 'Zoom timeline in' },
      { keys: [CMD, '-'], description: 'Zoom timeline out' },
      { keys: [CMD, '0'], description: 'Reset timeline zoom' },
    ],
  },
  {
    label: 'Edit',
    rows: [
      { keys: [CMD, 'S'], description: 'Save now' },
      { keys: [CMD, 'D'], description: 'Duplicate selected layer' },
      { keys: [CMD, 'C'], description: 'Copy selected layer' },
      { keys: [CMD, 'V'], description: 'Paste at playhead' },
      { keys: ['Delete'], description: 'Delete selection' },
      { keys: ['Alt', '←/→'], description: 'Nudge selected layer' },
      { keys: ['T'], description: 'Add text layer at playhead' },
      { keys: ['B'], description: 'Select Background' },
      { keys: ['H'], description: 'Hide / show selected layer' },
      { keys: ['M'], description: 'Mute / unmute selected audio layer' },
      { keys: ['['], description: 'Trim clip start to playhead' },
      { keys: [']'], description: 'Trim clip end to playhead' },
      { keys: [CMD, 'F'], description: 'Search layers' },
    ],
  },
  {
    label: 'Output',
    rows: [
      { keys: ['O'], description: 'Set video end at playhead' },
      { keys: [CMD, 'E'], description: 'Open Export dialog' },
      { keys: [CMD, 'Shift', 'R'], description: 'Open Screen recording dialog' },
      { keys: [CMD, 'Shift', '.'], description: 'Stop active screen recording' },
    ],
  },
  { label: 'Help', rows: [{ keys: ['?'], description: 'Show this dialog' }] },
]

// The composition runtime: frame context, sequences, timing math, media elements and players.
export * from './math'
export * from './runtime'
export * from './media'
export * from './player'

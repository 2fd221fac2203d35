/** The selection id that stands for the project's background in `selectedLayerId`. */
export const BACKGROUND_SELECTION_ID = '__background__'

export interface LottieLibraryItem {
  id: string
  name: string
  src: string
}

const item = (id: string, name: string): LottieLibraryItem => ({ id, name, src: `/lottie/${id}.json` })

export const BUILT_IN_LOTTIES: readonly LottieLibraryItem[] = [
  item('ai-loading-model', '⏳ Ai loading model'),
  item('blue-loading', '⏳ Blue loading'),
  item('loading-40-paperplane', '⏳ Loading 40 Paperplane'),
  item('success', '✅ Success'),
  item('heart-emoji', '❤️ Heart emoji'),
  item('arrow', '➡️ Arrow'),
  item('arrow-right-hand-drawn', '➡️ Arrow right - hand drawn'),
  item('confetti', '🎉 Confetti'),
  item('confetti-emoji', '🎉 Confetti emoji'),
  item('trophy', '🏆 Trophy'),
  item('hand-wave', '👋 Hand wave'),
  item('money', '💰 Money'),
  item('bookoraa', '📖 Bookoraa'),
  item('fire', '🔥 Fire'),
  item('lmao', '😂 LMAO'),
  item('welcome', '🙌 Welcome'),
]

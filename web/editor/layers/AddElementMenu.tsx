import { Circle, Droplets, FileAudio, FileVideo, Image as ImageIcon, MonitorPlay, Plus, Smartphone, Sparkles, Square, SunDim, SunMedium, Type } from 'lucide-react'
import { Button, Menu, MenuItem, MenuSeparator, cn } from '@/ui'
import { isDesktopRuntime } from '@/platform'
import type { ProjectStoreActions } from '@/store/useProjectStore'
import { useOnceTip } from '@/editor/session'

export const ADD_MENU_TIP = 'add-menu-first'

type AddActions = Pick<ProjectStoreActions, 'addTextLayer' | 'addShapeLayer' | 'addBlurLayer' | 'addDeviceLayer' | 'addTransitionLayer'>

export interface AddElementMenuProps {
  /** The playhead, read when an item is chosen. */
  currentFrame(): number
  actions: AddActions
  onOpenRecording(): void
  /** Files of one kind: "image/*", "video/*" or "audio/*". */
  onPickFiles(accept: string): void
  onOpenLottie(): void
  /** Pulse to point a new user at the menu (until it was opened once). */
  pulse: boolean
}

export function AddElementMenu({ currentFrame, actions, onOpenRecording, onPickFiles, onOpenLottie, pulse }: AddElementMenuProps) {
  const tip = useOnceTip(ADD_MENU_TIP)
  const pulsing = pulse && !tip.seen
  // The file chooser opens after the menu has closed, so it is not dismissed with it.
  const pick = (accept: string) => requestAnimationFrame(() => onPickFiles(accept))
  return (
    <Menu
      tooltip="Add an element"
      trigger={
        <Button
          size="sm"
          variant="primary"
          onPointerDown={tip.markSeen}
          onKeyDown={tip.markSeen}
          data-pulsing={pulsing || undefined}
          className={cn(pulsing && 'ring-2 ring-[var(--k-primary)] [animation:vellorand-tip-pulse_1.6s_ease-out_infinite]')}
        >
          <Plus /> Add
        </Button>
      }
    >
      <MenuItem icon={<Type />} onSelect={() => actions.addTextLayer('Your text')}>
        Text
      </MenuItem>
      <MenuItem icon={<ImageIcon />} onSelect={() => pick('image/*')}>
        Image…
      </MenuItem>
      <MenuItem icon={<FileVideo />} onSelect={() => pick('video/*')}>
        Video…
      </MenuItem>
      <MenuItem icon={<FileAudio />} onSelect={() => pick('audio/*')}>
        Audio…
      </MenuItem>
      <MenuItem icon={<MonitorPlay />} disabled={!isDesktopRuntime()} onSelect={onOpenRecording}>
        Screen recording…
      </MenuItem>
      <MenuSeparator />
      <MenuItem icon={<Square />} onSelect={() => actions.addShapeLayer('rectangle')}>
        Rectangle
      </MenuItem>
      <MenuItem icon={<Circle />} onSelect={() => actions.addShapeLayer('ellipse')}>
        Ellipse
      </MenuItem>
      <MenuItem icon={<Droplets />} onSelect={() => actions.addBlurLayer()}>
        Blur
      </MenuItem>
      <MenuItem icon={<Smartphone />} onSelect={() => actions.addDeviceLayer('iphone-15')}>
        Device
      </MenuItem>
      <MenuItem icon={<Sparkles />} onSelect={onOpenLottie}>
        Lottie…
      </MenuItem>
      <MenuSeparator />
      <MenuItem icon={<SunMedium />} onSelect={() => actions.addTransitionLayer('in', currentFrame())}>
        Fade in
      </MenuItem>
      <MenuItem icon={<SunDim />} onSelect={() => actions.addTransitionLayer('out', currentFrame())}>
        Fade out
      </MenuItem>
    </Menu>
  )
}

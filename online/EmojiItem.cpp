#include "online/EmojiItem.h"

#include "engine/ui/Image.h"
#include "online/EmojiPainter.h"
#include "online/PlayerProfileControl.h"
#include "common/ISoundPlayer.h"

namespace CorvaneLab {

void EmojiItem::SetEmoji(EmojiType type) {
    Type = type;
    if (Icon) Icon->SetSprite(EmojiPainter::MakeSprite(type));
}

void EmojiItem::OnClick() {
    if (Sounds) Sounds->PlaySound(Sfx::CommonTap);
    if (Owner) Owner->OnEmojiChosen(Type);
}

} // namespace CorvaneLab

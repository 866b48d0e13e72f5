/*
 * Shows one border item and applies it to the letter: a pick passes through LockedChoice::Open,
 * and Apply runs as its callback.
 */
#include "letter/ChoseBorder.h"

#include "letter/LockedChoice.h"
#include "letter/Page5.h"
#include "ui/ContentSprite.h"
#include "ui/UIManager.h"

ChoseBorder* ChoseBorder::InitData(const LetterBorderItem& border) {
    item = border;
    if (borderImage) borderImage->SetSprite(ContentSprite::Load(item.icon));
    ShowLock(kKind, item.id, item.isLock);
    return this;
}

void ChoseBorder::ChangeBorder() {
    Engine::Ref<ChoseBorder> self(this);
    LockedChoice::Open(kKind, item.id, item.isLock, [self] {
        // The callback may come after the entry is gone, so it holds a Ref and tests it.
        if (self) self->Apply();
    });
}

void ChoseBorder::Apply() {
    // The lock state is asked again here, since opening the item may have changed it since
    // InitData.
    ShowLock(kKind, item.id, item.isLock);
    MarkChosen();
    if (Page5* page = UIManager::Instance()->GetScreen<Page5>(); page && page->letter)
        page->letter->ChangeBorder(ContentSprite::Load(item.letterBoderSprite));
}

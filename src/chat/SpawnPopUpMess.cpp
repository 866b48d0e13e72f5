#include "chat/SpawnPopUpMess.h"

#include "ads/AdsManager.h"
#include "audio/AudioManager.h"
#include "audio/SoundManager.h"
#include "chat/ChatUI.h"
#include "core/assets/CharacterConfig.h"
#include "core/assets/ContentCatalogues.h"
#include "core/assets/ScaryCharacterAsset.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Service.h"
#include "platform/tween/Tweens.h"
#include "ui/ContentSprite.h"
#include "ui/HUD.h"
#include "ui/HubFeatures.h"

void SpawnPopUpMess::LoadComponents() {
    UIBase::LoadComponents();
    card_ = UI::RectTransform::Of(gameObject());
}

void SpawnPopUpMess::Start() {
    UIBase::Start();
    if (Group) {
        Group->SetAlpha(1);
        Group->SetBlocksRaycasts(true);
    }
    if (acceptButton) {
        acceptButton->OnPress(this, &SpawnPopUpMess::OpenChat);
    }
}

void SpawnPopUpMess::Init() {
    hasChar = false;
    ScaryCharacterAsset* characters = ContentCatalogues::Characters();
    if (!characters || characters->dataList.empty()) return;
    int at = Engine::Random::Range(0, static_cast<int>(characters->dataList.size()));
    std::shared_ptr<CharacterConfig> config = characters->dataList[static_cast<size_t>(at)];
    QuestionAndAnswerAsset* script = config ? config->questionAndAnswerAsset.Get() : nullptr;
    if (!script || script->dataList.empty()) return;
    int line = Engine::Random::Range(0, static_cast<int>(script->dataList.size()));
    const auto& entry = script->dataList[static_cast<size_t>(line)];
    if (!entry) return;
    hasChar = true;
    currentString = entry->Answer;
    currentScaryCharacter = config->scaryCharacter;
    if (avatar) avatar->SetSprite(ContentSprite::Load(config->roundIcon.IsSet() ? config->roundIcon : config->icon));
    if (textName) textName->SetText(config->nameCharacter);
    if (textMess) textMess->SetText(currentString);
}

void SpawnPopUpMess::Open() {
    Init();
    if (hasChar) Show();
}

void SpawnPopUpMess::Show() {
    // A new card: whatever the last one still had running (its slide out) ends.
    Showing().Cancel();
    SoundManager::Instance()->PlaySound(ButtonType::message);
    gameObject()->SetAsLastSibling();
    // The card slides in over the screen's header; until it rests there a finger that was
    // already on its way to a header button reaches that button, not the card.
    if (Group) Group->SetBlocksRaycasts(false);
    canDrag = false;
    MoveTo(spawnPoint);
    Engine::Ref<SpawnPopUpMess> self(this);
    Showing().Add(Tween::DelayedCall(kMoveSeconds, [self] {
                      if (!self) return;
                      if (self->Group) self->Group->SetBlocksRaycasts(true);
                      self->canDrag = true;
                  }).SetLink(this));
    if (!Group) return;
    Showing().Add(Tween::Fade(Group, 1, activeTime).SetLink(this).OnComplete([self] {
        if (self) self->AutoClose();
    }));
}

void SpawnPopUpMess::AutoClose() {
    Engine::Ref<SpawnPopUpMess> self(this);
    Showing().Add(Tween::DelayedCall(kShownSeconds, [self] {
                      if (self) self->Close();
                  }).SetLink(this));
}

void SpawnPopUpMess::Close() {
    canDrag = false;
    // Cuts the card's slide in, its fade and its pending close; the slide out belongs to
    // the next round.
    if (Group) UIBase::Close();
    else Showing().Cancel();
    MoveTo(closePoint);
    hasChar = false;
}

void SpawnPopUpMess::MoveTo(const Engine::Ref<UI::RectTransform>& point) {
    if (!card_ || !point) return;
    Showing().Add(Tween::Move(card_, point->position(), kMoveSeconds));
    Showing().Add(Tween::Rotate(card_, {0, 0, point->rotation()}, kMoveSeconds));
}

void SpawnPopUpMess::OpenChat() {
    // One tap per card; the ad step that follows is not the card's: it goes on when the card
    // has closed meanwhile.
    if (!hasChar || !Showing().Claim("open")) return;
    canDrag = false;
    AudioManager::Instance()->PlayOnceShot(SoundType::Click);
    Engine::Log::Info("OpenChat");
    // The card may be drawn again while the ad shows; the tap keeps what it showed.
    const std::string line = currentString;
    const ScaryCharacter character = currentScaryCharacter;
    Engine::Ref<SpawnPopUpMess> self(this);
    AdsManager::instance->ShowAdUnit(
        [self, line, character] {
            SpawnPopUpMess* popup = self.Get();
            if (!popup) return;
            if (auto* mrec = Engine::Service<ICollapsibleMrec>::TryGet()) mrec->Show();
            popup->currentString = line;
            popup->currentScaryCharacter = character;
            popup->AddMessToDictionary(line, true);
            if (HUD* hud = HUD::Instance()) hud->OpenChatFromPopUp(line, character);
            popup->Close();
        },
        "message_click", nullptr, false);
}

void SpawnPopUpMess::AddMessToDictionary(const std::string& mess, bool isBot) {
    HUD* hud = HUD::Instance();
    auto* chat = hud ? dynamic_cast<ChatUI*>(hud->Chat.Get()) : nullptr;
    if (!chat) return;
    chat->Conversations[currentScaryCharacter].push_back({mess, isBot});
}

void SpawnPopUpMess::OnBeginDrag(UI::PointerEventData&) {}

void SpawnPopUpMess::OnDrag(UI::PointerEventData&) {
    if (!canDrag) return;
    canDrag = false;
    Close();
}

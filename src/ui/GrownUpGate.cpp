/*
 * Puts a small sum over the running app and runs one of two callbacks, depending on the tap. Ask
 * refuses while a question shows, builds the gate when there is none, and hands both callbacks to
 * Open, which makes the sum, shuffles the choice buttons and holds the hub's back key. A choice,
 * the not-now button or the back key ends in Finish, which hides the gate and then calls back;
 * LateUpdate returns the back key to the hub.
 */
#include "ui/GrownUpGate.h"

#include <algorithm>
#include <array>
#include <utility>

#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Runtime.h"
#include "platform/gui/Canvas.h"
#include "platform/gui/Image.h"
#include "platform/gui/InputQueue.h"
#include "platform/gui/Text.h"
#include "platform/gui/UIFactory.h"
#include "ui/ButtonBase.h"
#include "ui/PrefabKit.h"

namespace {

using Engine::Color;
using Engine::GameObject;
using namespace PrefabKit;

Engine::Ref<GrownUpGate>& Made() {
    static Engine::Ref<GrownUpGate> gate;
    return gate;
}

// Where the choice buttons sit on the card: two rows of three.
constexpr std::array<Engine::Vector2, GrownUpGate::kChoiceCount> kChoiceSpots = {
    Engine::Vector2{190, 430}, {480, 430}, {770, 430}, {190, 250}, {480, 250}, {770, 250}};

}  // namespace

std::string GrownUpGate::NumberInWords(int number) {
    static const char* const kSmall[] = {
        "zero", "one",    "two",    "three",    "four",     "five",    "six",     "seven",     "eight",    "nine",
        "ten",  "eleven", "twelve", "thirteen", "fourteen", "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
    static const char* const kTens[] = {"",      "",      "twenty",  "thirty", "forty",
                                        "fifty", "sixty", "seventy", "eighty", "ninety"};
    // Outside 0 to 99 the digits are returned, which keeps both table lookups below in range.
    if (number < 0 || number > 99) return std::to_string(number);
    if (number < 20) return kSmall[number];
    // 42 takes kTens[4], "forty", and adds "-two"; 40 has no remainder and stays "forty".
    std::string words = kTens[number / 10];
    if (number % 10 != 0) words += std::string("-") + kSmall[number % 10];
    return words;
}

GrownUpGate* GrownUpGate::Current() { return Made().Get(); }

bool GrownUpGate::IsShown() {
    GrownUpGate* gate = Current();
    return gate && gate->shown_;
}

bool GrownUpGate::Ask(std::function<void()> onPassed, std::function<void()> onCancelled) {
    GrownUpGate* gate = Current();
    if (gate && gate->shown_) return false;
    if (!gate) gate = Build();
    gate->Open(std::move(onPassed), std::move(onCancelled));
    return true;
}

GrownUpGate* GrownUpGate::Build() {
    Engine::BuildScope scope;
    UI::Canvas* canvas = UI::Factory::CreateCanvas(kName, kSortingOrder);
    GameObject* root = canvas->gameObject();
    // The root outlives scene changes, so the reference in Made keeps serving the same gate.
    Engine::DontDestroyOnLoad(root);
    auto* gate = root->AddComponent<GrownUpGate>();

    // A dimmed layer that takes every touch around the card.
    UI::Image* backdrop = Block("Backdrop", root, {540, 960}, {1080, 1920}, Color(0, 0, 0, 0.72f), true);
    gate->backdrop_ = backdrop->gameObject();
    UI::Image* card = Block("Card", root, {540, 1230}, {960, 860}, Palette::kPanel, true);
    GameObject* cardObject = card->gameObject();
    gate->card_ = cardObject;
    Label("Title", cardObject, "Ask a grown-up", {480, 780}, {900, 90}, 56, Palette::kTitle);
    gate->questionText_ = Label("Question", cardObject, "", {480, 650}, {900, 140}, 50, Color::white());
    GameObject* choices = UI::Factory::CreateUIObject("Choices", cardObject);
    UI::Factory::Stretch(choices);
    Engine::Ref<GrownUpGate> self(gate);
    for (int i = 0; i < kChoiceCount; ++i) {
        // Index 0 is the right answer throughout: its button is named for it, its listener passes
        // true, and Open puts answer_ at numbers[0]. Only its place on the card changes.
        const std::string name = i == 0 ? "Answer" : "Wrong" + std::to_string(i);
        ButtonBase* button = Pressable(name, choices, kChoiceSpots[static_cast<size_t>(i)], {250, 150}, Palette::kBlue);
        UI::Text* label = Label("Label", button->gameObject(), "", {125, 75}, {250, 150}, 64, Color::white());
        const bool right = i == 0;
        button->AddListener(
            [self, right] {
                if (self) self->Finish(right);
            },
            true);
        gate->choices_.push_back(button);
        gate->choiceLabels_.push_back(label);
    }
    ButtonBase* notNow = Pressable("btnNotNow", cardObject, {480, 90}, {520, 120}, Palette::kOrange, "Not now", 46);
    notNow->AddListener(
        [self] {
            if (self) self->Finish(false);
        },
        true);

    backdrop->gameObject()->SetActive(false);
    cardObject->SetActive(false);
    Made() = gate;
    return gate;
}

void GrownUpGate::Open(std::function<void()> onPassed, std::function<void()> onCancelled) {
    onPassed_ = std::move(onPassed);
    onCancelled_ = std::move(onCancelled);

    // A sum or a difference of small numbers, and five other numbers near its answer.
    if (Engine::Random::Range(0, 2) == 0) {
        // Range leaves out its upper bound, as the shuffle below also requires, so a is 4 to 9, b
        // is 3 to 9 and the sum lies between 7 and 18.
        const int a = Engine::Random::Range(4, 10), b = Engine::Random::Range(3, 10);
        answer_ = a + b;
        question_ = "What is " + NumberInWords(a) + " plus " + NumberInWords(b) + "?";
    } else {
        // Here a is 11 to 19 and b is 2 to 9, so the difference runs from 2 to 17 and cannot be
        // negative.
        const int a = Engine::Random::Range(11, 20), b = Engine::Random::Range(2, 10);
        answer_ = a - b;
        question_ = "What is " + NumberInWords(a) + " minus " + NumberInWords(b) + "?";
    }
    std::vector<int> numbers = {answer_};
    while (numbers.size() < static_cast<size_t>(kChoiceCount)) {
        // Candidates lie within 7 of the answer and not below 0. Even the smallest answer, 2,
        // leaves the ten values 0 to 9, so there are always enough different numbers to fill six
        // buttons.
        const int candidate = Engine::Random::Range(std::max(0, answer_ - 7), answer_ + 8);
        if (std::find(numbers.begin(), numbers.end(), candidate) == numbers.end()) numbers.push_back(candidate);
    }
    // The answer takes a random place among the six.
    std::array<size_t, kChoiceCount> spots{};
    for (size_t i = 0; i < spots.size(); ++i) spots[i] = i;
    // Fisher-Yates shuffle: place i swaps with one from 0 to i, itself included, so spots stays a
    // permutation and no two buttons share a place.
    for (size_t i = spots.size() - 1; i > 0; --i)
        std::swap(spots[i], spots[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(i) + 1))]);

    if (UI::Text* text = questionText_.Get()) text->SetText(question_);
    for (size_t i = 0; i < choices_.size(); ++i) {
        if (UI::Text* label = choiceLabels_[i].Get()) label->SetText(std::to_string(numbers[i]));
        if (ButtonBase* button = choices_[i].Get())
            UI::Factory::Place(button->gameObject(), {0, 0}, {0, 0}, kChoiceSpots[spots[i]], {250, 150});
    }
    shown_ = true;
    if (GameObject* backdrop = backdrop_.Get()) backdrop->SetActive(true);
    if (GameObject* card = card_.Get()) card->SetActive(true);
    LockHubBack();
}

void GrownUpGate::LockHubBack() {
    if (releaseHub_) {
        // Closed and asked again in one frame: the hub is still held from the last time.
        releaseHub_ = false;
        return;
    }
    HUD* hud = Engine::FindObjectOfType<HUD>();
    lockedHub_ = hud;
    if (!hud) return;
    // The earlier value is kept because something else may already hold the key; LateUpdate puts
    // it back instead of simply clearing the lock.
    hubWasLocked_ = hud->IsLockBack;
    hud->IsLockBack = true;
}

void GrownUpGate::Update() {
    if (shown_ && UI::Input::backPressed()) Finish(false);
}

void GrownUpGate::LateUpdate() {
    // LateUpdate comes after the Update calls of the frame, so the hub's own Update still finds
    // the key locked in the frame that closed the gate.
    if (!releaseHub_) return;
    releaseHub_ = false;
    if (HUD* hud = lockedHub_.Get()) hud->IsLockBack = hubWasLocked_;
    lockedHub_ = nullptr;
}

void GrownUpGate::Finish(bool passed) {
    // A second tap, or a tap and the back key together, can reach this twice; the later call finds
    // the gate closed and runs nothing.
    if (!shown_) return;
    shown_ = false;
    if (GameObject* backdrop = backdrop_.Get()) backdrop->SetActive(false);
    if (GameObject* card = card_.Get()) card->SetActive(false);
    releaseHub_ = true;
    // Both callbacks leave the members before either runs. A callback may call Ask, and Open then
    // stores new ones in these same fields.
    std::function<void()> passedAction = std::exchange(onPassed_, {});
    std::function<void()> cancelledAction = std::exchange(onCancelled_, {});
    if (passed) {
        if (passedAction) passedAction();
    } else if (cancelledAction) {
        cancelledAction();
    }
}

/*
 * Opens, fills and closes the panel that stands between choosing a level and playing it.
 * ShowStartPanel creates it from the template, finds its parts by name and hands their presses to
 * LoadLevel or ClosePanel. LoadLevel spends the life and changes the scene. The activePanel
 * reference keeps a second start panel from opening, and the leaving flag keeps a second load from
 * starting.
 */
#include <array>

#include "board/level/LevelData.h"
#include "board/powerups/LevelStartPowerups.h"
#include "engine/core/Log.h"
#include "engine/core/Stage.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "progress/lives/LivesManager.h"
#include "services/audio/AudioManager.h"
#include "shell/menus/LevelSelectManager.h"
#include "shell/menus/SceneLoader.h"
#include "shell/menus/SceneNames.h"
#include "shell/widgets/PlayPopup.h"

namespace Velloran::Fizzlark {
namespace {

// What a start panel may call its parts. The first title found is written; every button found is wired.
constexpr std::array TitleNames{"Headline", "Title Text", "Title", "Text (TMP)"};
constexpr std::array PlayButtonNames{"Button - Blue (Teal)", "Button Square - Blue", "Button Square - Purple",
                                     "Button Square - Violet"};
constexpr std::array CloseButtonNames{"Button - Close", "Close Button"};

Node* FindDeepChild(Node& parent, std::string_view childName) {
    // The root itself may carry the name, so it is tried before its descendants.
    return parent.Name() == childName ? &parent : parent.FindDescendant(childName);
}

bool SetTextInChild(Node& root, std::string_view childName, std::string_view text) {
    const Node* child = FindDeepChild(root, childName);
    Label* label = child ? child->Get<Label>() : nullptr;
    if (label) label->SetText(text);
    // True only when the text was written, so a node with the right name but no label does not end
    // the search for a title.
    return label != nullptr;
}

} // namespace

void LevelSelectManager::ShowStartPanel(int levelNumber) {
    if (activePanel) return;
    if (!startPanelPrefab) {
        LoadLevel(levelNumber);
        return;
    }
    if (auto* audio = AudioManager::Instance()) audio->PlayPopupOpen();
    Node& panel = CreatePanel(startPanelPrefab);
    activePanel = panel;

    for (const char* name : TitleNames) {
        if (SetTextInChild(panel, name, fmt::format("Level {}", levelNumber))) break;
    }
    const int stars = StoredStars(levelNumber);
    if (auto* popup = panel.Get<PlayPopup>()) popup->SetAchievedStars(stars);
    Log::Info("[LevelSelect] Opening Start Panel for Level {}, Stars: {}", levelNumber, stars);
    if (auto* powerups = panel.Get<LevelStartPowerups>()) powerups->Setup(levelNumber);

    for (const char* name : PlayButtonNames) {
        // The level is captured by value, because the handler runs long after this call has
        // returned.
        WirePanelButton(panel, name, [this, levelNumber] { LoadLevel(levelNumber); });
    }
    for (const char* name : CloseButtonNames) WirePanelButton(panel, name, [this] { ClosePanel(); });
}

void LevelSelectManager::ClosePanel() {
    if (auto* audio = AudioManager::Instance()) audio->PlayButton();
    // activePanel is not reset by hand: the check in ShowStartPanel relies on the reference
    // testing false once its node is destroyed.
    if (activePanel) activePanel->Destroy();
}

Node& LevelSelectManager::CreatePanel(const Template& source) const {
    const Canvas* canvas = GetMainCanvas();
    // Without a canvas the panel hangs from the stage's root.
    return (canvas ? canvas->GetNode() : Stage::Root()).Instantiate(source);
}

bool LevelSelectManager::WirePanelButton(Node& root, std::string_view childName, std::function<void()> action) {
    const Node* child = FindDeepChild(root, childName);
    Button* button = child ? child->Get<Button>() : nullptr;
    if (!button) return false;
    // Drops handlers attached earlier, so a press runs this action alone.
    button->Clicked.Clear();
    button->Clicked.Attach(*this, std::move(action));
    return true;
}

void LevelSelectManager::LoadLevel(int levelNumber) {
    if (leaving) return;
    // With no lives manager the level starts at no charge.
    if (auto* lives = LivesManager::Instance()) {
        // Tested before leaving is set, so the player can press play again once there are lives.
        if (!lives->HasLives()) {
            Log::Info("No lives remaining! Opening OutOfLivesPanel...");
            // This panel is not kept in activePanel, so the start panel stays the one that
            // ClosePanel acts on.
            if (outOfLivesPanelPrefab) CreatePanel(outOfLivesPanelPrefab);
            return;
        }
        lives->SpendLife();
    }
    leaving = true;
    Log::Info("Loading level {}", levelNumber);
    SelectLevel(levelNumber);
    // Comes after the life is spent and the level selected, so that whatever those steps put in
    // Prefs is committed before the scene changes.
    Prefs::Save();
    LoadSceneAfterInterstitial(SceneNames::Gameplay);
}

} // namespace Velloran::Fizzlark

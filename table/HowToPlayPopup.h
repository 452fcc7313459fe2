#pragma once
#include <optional>
#include <vector>

#include "ui/Popup.h"

namespace Engine {
class LocalizationComponent;
class RectTransform;
}

namespace CorvaneLab {

class HowToPlayHandControl;
class UIButton;

// Explains melds and deadwood on a demonstration hand, with a frame round its melds and one round its
// deadwood.
class HowToPlayPopup : public Popup {
public:
    // Where the frames go, in the hand's own space (each frame's rectangle; its border graphic is a
    // child that adds the card's reach on both sides).
    struct Frames {
        float MeldsX = 0;
        float MeldsWidth = 0;
        float DeadwoodX = 0;
        float DeadwoodWidth = 0;
    };

    Engine::RectTransform* MeldsShowcaseRt = nullptr;
    Engine::RectTransform* DeadwoodShowcaseRt = nullptr;
    UIButton* PlayButton = nullptr;
    // "I know how to play": offered only while the tutorial shows the objective, and then beside Play.
    UIButton* SkipButton = nullptr;
    float PlayButtonX = 0;
    float PlayButtonXWithSkip = 0;
    // The demonstration hand; the table's when not set.
    HowToPlayHandControl* HandControl = nullptr;
    Engine::LocalizationComponent* DeadwoodValue = nullptr;
    // The basics (the hand, melds, deadwood and keys) and the scoring (layoffs, undercut, gin and big gin,
    // the end of the game with its bonuses); the page button turns from one to the other.
    Engine::Object* BasicsPage = nullptr;
    Engine::Object* ScoringPage = nullptr;
    UIButton* PageButton = nullptr;
    Engine::LocalizationComponent* PageButtonLabel = nullptr;
    std::vector<Engine::LocalizationComponent*> ScoringTexts;

    PopupNames Id() const override { return PopupNames::HowToPlay; }
    void OnShowing(const PopupData& inData) override;
    void OnClose();
    void OnPageButton();
    void ShowPage(bool scoring);
    bool IsShowingScoring() const;
    // The player knows the game: the tutorial is skipped and the popup closes.
    void OnSkip();

    // Melds from the first meld card (x1) to the last (x2), deadwood from the first deadwood card (x3)
    // to the last (x4), with card width w.
    static Frames ComputeFrames(float x1, float x2, float x3, float x4, float cardWidth, float groupSpacing);
    // The frames of the hand as it lies now; none when it lacks a meld or a deadwood card.
    std::optional<Frames> MeasureFrames() const;

private:
    HowToPlayHandControl* Hand() const;
};

} // namespace CorvaneLab

#pragma once
// The window's and the picture's settings, kept in the store: fullscreen, the 3D view's resolution
// scale and the detail level (shadows and grass: the game's quality levels). The panel shows and
// changes them; the window applies them as they change.
#include <string>

#include "platform/core/Registry.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Text.h"

class PictureSettings : public wc::Behaviour {
    WC_CLASS(PictureSettings)

    wc::Ref<wc::GameObject> Panel;
    wc::Ref<wc::GameObject> Covered;  // the panel it opens from, hidden while it is open
    wc::Ref<wc::Text> FullscreenText, ScaleText, DetailText;

    // The steps the resolution button cycles through, and the names of the quality levels.
    static constexpr float kScales[] = {1.0f, 0.85f, 0.7f, 0.5f};
    static constexpr const char* kDetailNames[] = {"Lowest", "Low", "Medium", "High", "Higher", "Highest"};

    // The stored resolution scale, a known step (1 when absent or out of range).
    static float resolution_scale(const wc::Prefs& prefs);
    // The stored detail level, or `fallback` when none is stored or it is out of range.
    static int detail(const wc::Prefs& prefs, int fallback);

    void on_start() override;

    void Open();
    void Close();
    void Toggle_fullscreen();
    void Next_scale();
    void Next_detail();

private:
    void show();
};

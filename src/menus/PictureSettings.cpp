/*
 * Keeps the window and picture choices in the store and shows them on a panel that takes the place
 * of the one it opens from. Each button handler reads the current value through a helper that
 * replaces unknown values, writes the next one and calls show() to rewrite the labels. The detail
 * level is also copied to the device and announced to the objects of the running scene.
 */
#include "menus/PictureSettings.h"

#include <cmath>
#include <iterator>

#include "platform/core/Engine.h"
#include "state/StoreKeys.h"

using namespace wc;

WC_REGISTER(PictureSettings, wc::Behaviour, "PictureSettings") {
    c.field("Panel", &PictureSettings::Panel);
    c.field("Covered", &PictureSettings::Covered);
    c.field("FullscreenText", &PictureSettings::FullscreenText);
    c.field("ScaleText", &PictureSettings::ScaleText);
    c.field("DetailText", &PictureSettings::DetailText);
    c.method("Open", &PictureSettings::Open);
    c.method("Close", &PictureSettings::Close);
    c.method("Toggle_fullscreen", &PictureSettings::Toggle_fullscreen);
    c.method("Next_scale", &PictureSettings::Next_scale);
    c.method("Next_detail", &PictureSettings::Next_detail);
}

float PictureSettings::resolution_scale(const Prefs& prefs) {
    float stored = prefs.get(keys::kResolutionScale);
    // The tolerance accepts a stored value that differs slightly from its step. The step itself is
    // returned, which lets Next_scale compare with plain equality.
    for (float step : kScales)
        if (std::abs(stored - step) < 1e-3f) return step;
    return 1.0f;
}

int PictureSettings::detail(const Prefs& prefs, int fallback) {
    int level = prefs.get(keys::kDetail);
    return level >= 0 && level < int(std::size(kDetailNames)) ? level : fallback;
}

void PictureSettings::on_start() {
    if (Panel) Panel->set_active(false);
    show();
}

void PictureSettings::Open() {
    if (Panel) Panel->set_active(true);
    if (Covered) Covered->set_active(false);
    show();
}

void PictureSettings::Close() {
    if (Panel) Panel->set_active(false);
    if (Covered) Covered->set_active(true);
}

void PictureSettings::Toggle_fullscreen() {
    Prefs& prefs = engine().prefs;
    prefs.set(keys::kFullscreen, prefs.get(keys::kFullscreen) ? 0 : 1);
    show();
}

void PictureSettings::Next_scale() {
    float now = resolution_scale(engine().prefs);
    size_t next = 0;
    for (size_t i = 0; i < std::size(kScales); ++i)
        if (kScales[i] == now) next = (i + 1) % std::size(kScales);
    engine().prefs.set(keys::kResolutionScale, kScales[next]);
    show();
}

// The terrain takes its quality preset on start; a new level reaches the running scene's at once.
void PictureSettings::Next_detail() {
    Engine& e = engine();
    // With six names, level 5 is followed by 0. When no usable level is stored, the cycle starts
    // from the device's present quality.
    int level = (detail(e.prefs, e.device.graphics_quality) + 1) % int(std::size(kDetailNames));
    e.prefs.set(keys::kDetail, level);
    // Set before the calls below, so that an UpdateQuality reading the device finds the new level.
    e.device.graphics_quality = level;
    for (const auto& object : e.world.objects()) {
        if (!object->active_in_hierarchy()) continue;
        for (const auto& component : object->components()) {
            // Found by name at run time, so this menu needs no knowledge of the classes that
            // react. A component without the method, or whose method takes arguments, is passed
            // over, and a failed call is logged without stopping the rest.
            const MethodInfo* info = component->class_info().find_method("UpdateQuality");
            std::string error;
            if (info && info->arity == 0 && !info->call_without_arguments(*component, error))
                e.log.warning("UpdateQuality: " + error);
        }
    }
    show();
}

void PictureSettings::show() {
    const Engine& e = engine();
    if (FullscreenText) FullscreenText->text = e.prefs.get(keys::kFullscreen) ? "Fullscreen: on" : "Fullscreen: off";
    if (ScaleText)
        ScaleText->text = "Resolution: " + std::to_string(int(std::lround(resolution_scale(e.prefs) * 100))) + " %";
    if (DetailText) DetailText->text = std::string("Detail: ") + kDetailNames[detail(e.prefs, e.device.graphics_quality)];
}

/*
 * Draws the current player notices in one box at the top centre, or nothing when there are none.
 * The lines are fetched anew in each frame, so a notice goes away once player_notices stops
 * returning it.
 */
#include "app/WindowNotices.h"

#include <imgui.h>

#include <algorithm>

#include "app/PlayerNotices.h"
#include "platform/core/Engine.h"

namespace wc {

void draw_window_notices(const Engine& engine, int width, int height) {
    std::vector<std::string> lines = player_notices(engine);
    if (lines.empty()) return;
    // Below a top banner (50 px at most on a phone-sized screen), a little over half the width.
    const float top = std::max(60.0f, float(height) * 0.09f);
    const float wrap = float(width) * 0.55f;
    // The pivot (0.5, 0) pins the middle of the top edge, so the box stays centred at any size.
    ImGui::SetNextWindowPos(ImVec2(float(width) * 0.5f, top), ImGuiCond_Always, ImVec2(0.5f, 0.0f));
    // At a width of 1000 the text wraps at 550 and the box may reach 574.
    ImGui::SetNextWindowSizeConstraints(ImVec2(0, 0), ImVec2(wrap + 24, float(height) * 0.4f));
    ImGui::SetNextWindowBgAlpha(0.85f);
    ImGui::PushStyleColor(ImGuiCol_WindowBg, ImVec4(0.35f, 0.08f, 0.05f, 1.0f));
    ImGui::Begin("notices", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoInputs |
                     ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoSavedSettings);
    ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + wrap);
    for (const std::string& line : lines) ImGui::TextUnformatted(line.c_str());
    ImGui::PopTextWrapPos();
    ImGui::End();
    ImGui::PopStyleColor();
}

}  // namespace wc

/*
 * Asks both ad systems on each call what they show and draws it with ImGui. A full-screen ad of
 * the SDK comes first, then one of the placement network, and the visible banners are drawn only
 * when there is neither. A press on the close button goes to the system that owns the ad, and the
 * middle of that button goes back to the caller. Either system may be absent, which counts as
 * showing nothing.
 */
#include "app/WindowAdOverlay.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/ads_sdk/MobileAdsSdk.h"
#include "platform/core/Engine.h"
#include "platform/placement_net/PlacementNetwork.h"

namespace wc {

namespace {

// Paints straight into a draw list and creates no ImGui item, so a banner takes no clicks.
void draw_banner(ImDrawList& draw, const BannerView& banner, int width, int height) {
    BannerView::ScreenBox box = banner.screen_box(width, height);
    ImVec2 at(box.x0, box.y0), end(box.x1, box.y1);
    draw.AddRectFilled(at, end, IM_COL32(245, 245, 240, 235));
    draw.AddRect(at, end, IM_COL32(60, 60, 60, 255));
    const char* label = "Ad";
    draw.AddText(ImVec2(at.x + 6, at.y + 4), IM_COL32(30, 30, 30, 255), label);
    AdSize s = banner.size();
    std::string kind = s.width == 300 && s.height == 250 ? "Sponsored" : "Your banner here";
    ImVec2 text = ImGui::CalcTextSize(kind.c_str());
    draw.AddText(ImVec2((at.x + end.x - text.x) / 2, (at.y + end.y - text.y) / 2), IM_COL32(30, 30, 30, 255), kind.c_str());
}

// The full-screen ad; true when the player closed it this frame. `close` is set to the middle of
// its close control.
bool draw_full_screen(const std::string& title, double seconds_left, bool rewarded, int width, int height, Vec2& close) {
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(ImVec2(float(width), float(height)));
    ImGui::PushStyleColor(ImGuiCol_WindowBg, IM_COL32(12, 14, 24, 255));
    ImGui::Begin("##full_screen_ad", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings);
    ImVec2 centre(float(width) / 2, float(height) / 2);
    ImVec2 t = ImGui::CalcTextSize(title.c_str());
    ImGui::SetCursorPos(ImVec2(centre.x - t.x / 2, centre.y - 40));
    ImGui::TextUnformatted(title.c_str());
    if (rewarded) {
        // Rounded up, so 4.2 seconds left reads 5 s and 0.3 still reads 1 s; the reward is
        // announced only once nothing is left.
        std::string countdown = seconds_left > 0 ? "Reward in " + std::to_string(int(std::ceil(seconds_left))) + " s"
                                                 : "Reward earned";
        ImVec2 c = ImGui::CalcTextSize(countdown.c_str());
        ImGui::SetCursorPos(ImVec2(centre.x - c.x / 2, centre.y));
        ImGui::TextUnformatted(countdown.c_str());
    }
    ImGui::SetCursorPos(ImVec2(float(width) - 70, 16));
    bool closed = ImGui::Button("  X  ");
    // ImGui reports the rectangle of the last item, so this must directly follow the button. The
    // corners are in screen coordinates: (1210, 16) and (1250, 36) give the middle (1230, 26).
    ImVec2 low = ImGui::GetItemRectMin(), high = ImGui::GetItemRectMax();
    close = Vec2((low.x + high.x) / 2, (low.y + high.y) / 2);
    ImGui::End();
    ImGui::PopStyleColor();
    return closed;
}

}  // namespace

std::optional<Vec2> draw_ad_overlay(Engine& engine, int width, int height) {
    auto* sdk = engine.system<MobileAdsSdk>();
    auto* network = engine.system<PlacementNetwork>();
    Vec2 close;
    // A full-screen ad has the whole screen: no banner is drawn over it.
    if (auto shown = sdk ? sdk->shown_ad() : std::nullopt) {
        bool rewarded = shown->kind != AdObject::Kind::Interstitial;
        if (draw_full_screen("Advertisement", shown->seconds_left, rewarded, width, height, close)) sdk->close_shown_ad();
        // Returned even in the frame whose press closed the ad, so for that frame the caller still
        // sees a full-screen ad and no banner is drawn.
        return close;
    }
    if (auto shown = network ? network->shown() : std::nullopt) {
        bool rewarded = shown->placement_id != PlacementNetwork::kDefaultPlacement;
        if (draw_full_screen("Video ad", shown->seconds_left, rewarded, width, height, close)) network->close_shown();
        return close;
    }
    // The foreground list is drawn above all ImGui windows, so banners cover the UI whatever the
    // window order.
    if (sdk)
        for (auto& banner : sdk->banners())
            if (banner->visible()) draw_banner(*ImGui::GetForegroundDrawList(), *banner, width, height);
    return std::nullopt;
}

}  // namespace wc

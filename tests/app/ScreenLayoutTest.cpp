// Every panel of both scenes, laid out on a 16:9, a 4:3 and a tall phone screen, as the player sees
// it once the banners are up (a panel that asks for the rectangle banner is checked once it is on
// screen): no two visible elements overlap (a control and its own label or picture are one), none
// lies under the banner's strip or under the rectangle banner, no control of another panel is live
// over a panel that covers the screen, and every text stands out from what it is drawn on by a
// contrast of at least 4.5:1.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <memory>
#include <sstream>

#include "ads/MobileAdsController.h"
#include "menus/manuscript.h"
#include "platform/ads_sdk/MobileAdsSdk.h"
#include "platform/placement_net/PlacementNetwork.h"
#include "platform/core/Engine.h"
#include "platform/modules/EngineModules.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScreenLayout.h"
#include "playflow/AnimatedPanel.h"
#include "playflow/FirstPlayHints.h"
#include "playflow/ObjectiveGuide.h"
#include "playflow/playscreen.h"

namespace wc {
namespace {

constexpr double kMinContrast = 4.5;

struct Screen {
    int width, height;
};
// 16:9, 4:3 and a tall phone; the window's smallest, narrow ones (as a window dragged thin) and a
// very wide one.
const Screen kScreens[] = {{1280, 720},
                           {1024, 768},
                           {1560, 720},
                           {640, 360},
                           {640, 720},
                           {560, 700},
                           {1280, 360},
                           // Phones held sideways as their browsers draw them (844x390 and 932x430
                           // CSS pixels, 19.5:9, at three device pixels each), and a 4:3 tablet.
                           {2532, 1170},
                           {2796, 1290},
                           {2048, 1536}};

class Play {
public:
    explicit Play(Engine& e) : e_(e) {}
    void frames(int n) {
        for (int i = 0; i < n; ++i) e_.step(1.0 / 60.0);
    }
    void click(const std::string& path) {
        GameObject* o = e_.world.find(path);
        ASSERT_NE(o, nullptr) << path;
        Button* button = o->get_component<Button>();
        ASSERT_NE(button, nullptr) << path;
        ASSERT_TRUE(button->accepts_input()) << path << " cannot be used";
        button->click();
        frames(1);
    }
    playscreen& screen() { return *e_.world.find_objects_of_type<playscreen>().front(); }
    manuscript& menu() { return *e_.world.find_objects_of_type<manuscript>().front(); }
    ObjectiveGuide& guide() { return *e_.world.find_objects_of_type<ObjectiveGuide>().front(); }
    FirstPlayHints& hints() { return *e_.world.find_objects_of_type<FirstPlayHints>().front(); }
    MobileAdsController& ads() { return *MobileAdsController::Instance(e_.world); }

private:
    Engine& e_;
};

struct Panel {
    const char* name;
    const char* scene;
    std::function<void(Play&)> open;
    int mission = 0;          // the play scene's mission ("lvl_load")
    bool rec_banner = false;  // the panel asks for the rectangle banner
};

// GoogleTest finds this by its name and the argument's type, and uses it to print the parameter;
// without it a failure would show the raw bytes of the struct.
void PrintTo(const Panel& panel, std::ostream* out) { *out << panel.name; }

// Long enough for the banner to load, and for a banner asked for on opening a panel to be on screen.
constexpr int kBannerLoadFrames = 90;
// At 60 steps a second this is 5 seconds, and the 90 frames above are 1.5 seconds.
constexpr int kBannerFrames = 300;

const Panel kPanels[] = {
    {"menu title", "Menu", [](Play& p) { p.frames(kBannerFrames); }},
    {"menu settings", "Menu", [](Play& p) { p.click("/Canvas/Panels/Title/Settings"); }},
    {"menu picture settings", "Menu",
     [](Play& p) {
         p.click("/Canvas/Panels/Title/Settings");
         p.click("/Canvas/Panels/Settings/Picture");
     }},
    {"menu free coins", "Menu", [](Play& p) { p.click("/Canvas/Panels/Title/FreeCoins"); }, 0, true},
    {"menu quit", "Menu", [](Play& p) { p.click("/Canvas/Panels/Title/Quit"); }, 0, true},
    {"menu skins", "Menu", [](Play& p) { p.click("/Canvas/Panels/Title/Play"); }},
    {"menu skins, not enough coins", "Menu",
     [](Play& p) {
         p.click("/Canvas/Panels/Title/Play");
         p.click("/Canvas/Panels/Skins/Right");
         p.click("/Canvas/Panels/Skins/Buy");
     }},
    {"menu missions", "Menu",
     [](Play& p) {
         p.click("/Canvas/Panels/Title/Play");
         p.click("/Canvas/Panels/Skins/Next");
     }},
    {"menu loading", "Menu",
     [](Play& p) {
         p.click("/Canvas/Panels/Title/Play");
         p.click("/Canvas/Panels/Skins/Next");
         p.click("/Canvas/Panels/Missions/Mission1");
         p.click("/Canvas/Panels/Missions/Start");
         p.frames(60);
     }},
    {"menu clan carousel", "Menu",
     [](Play& p) {
         p.click("/Canvas/Panels/Title/Clan");
         p.frames(1);
     }},
    {"menu clan sound", "Menu",
     [](Play& p) {
         p.click("/Canvas/Panels/Title/Clan");
         p.click("/Canvas/Panels/Clan/Tabs/Sound");
     }},
    {"menu clan leave", "Menu",
     [](Play& p) {
         p.click("/Canvas/Panels/Title/Clan");
         p.click("/Canvas/Panels/Clan/Tabs/Leave");
     }},
    {"play, the intro's objective", "Play", [](Play& p) { p.frames(60); }},
    {"play", "Play",
     [](Play& p) {
         p.frames(60);
         p.screen().Screen();
         p.frames(120);
     }},
    {"play, a clan member at hand", "Play",
     [](Play& p) {
         p.frames(60);
         p.screen().Screen();
         p.frames(120);
     },
     4},
    // The guidance's pin over the member to recruit, and its arrow towards the food points behind
    // the camera, each with the compass.
    {"play, the guidance's pin", "Play",
     [](Play& p) {
         p.frames(60);
         p.screen().Screen();
         p.frames(120);
         EXPECT_TRUE(p.guide().shown() && p.guide().in_view());
     },
     4},
    {"play, the guidance's arrow", "Play",
     [](Play& p) {
         p.frames(60);
         p.screen().Screen();
         p.frames(120);
         EXPECT_TRUE(p.guide().shown() && !p.guide().in_view());
     },
     3},
    {"play, a first-play hint", "Play",
     [](Play& p) {
         p.frames(60);
         p.screen().Screen();
         p.frames(200);
         EXPECT_GE(p.hints().showing(), 0);
     },
     1},
    {"play shop", "Play",
     [](Play& p) {
         p.frames(60);
         p.screen().Screen();
         p.frames(60);
         p.click("/PlayScreen/Panels/Play/ShopButton");
     }},
    {"play shop, not enough coins", "Play",
     [](Play& p) {
         p.frames(60);
         p.screen().Screen();
         p.frames(60);
         p.click("/PlayScreen/Panels/Play/ShopButton");
         p.click("/PlayScreen/Panels/Shop/FireButton");
         p.click("/PlayScreen/Panels/Shop/BuyButton");
     }},
    {"play pause", "Play",
     [](Play& p) {
         p.frames(60);
         p.screen().Screen();
         p.frames(60);
         p.click("/PausePanel/PauseCanvas/PauseButton");
     }},
    {"play pause, picture settings", "Play",
     [](Play& p) {
         p.frames(60);
         p.screen().Screen();
         p.frames(60);
         p.click("/PausePanel/PauseCanvas/PauseButton");
         p.click("/PausePanel/PauseCanvas/PauseScreen/Picture");
     }},
    // Asked for by no panel of play, but a player coming from one that asked might still see it.
    {"play pause, the rectangle banner still up", "Play",
     [](Play& p) {
         p.frames(60);
         p.screen().Screen();
         p.frames(60);
         p.ads().ShowRecBanner();
         p.frames(kBannerFrames);  // up before the pause, which holds the game and the banner's wait
         p.click("/PausePanel/PauseCanvas/PauseButton");
     },
     0, true},
    {"play pause panel", "Play",
     [](Play& p) {
         p.frames(60);
         p.screen().Screen();
         p.frames(60);
         p.click("/PlayScreen/Panels/Play/PauseButton");
     },
     0, true},
    {"play quit", "Play",
     [](Play& p) {
         p.frames(60);
         p.screen().Screen();
         p.frames(60);
         p.click("/PlayScreen/Panels/Play/QuitButton");
     }},
    {"play failed", "Play",
     [](Play& p) {
         p.frames(60);
         p.screen().Screen();
         p.frames(60);
         p.screen().Sel_screen(playscreen::Panel::Failed);
     },
     0, true},
    {"play cleared", "Play",
     [](Play& p) {
         p.frames(60);
         p.screen().Screen();
         p.frames(60);
         p.screen().Sel_screen(playscreen::Panel::Cleared);
     },
     0, true},
    {"play leaving", "Play",
     [](Play& p) {
         p.frames(60);
         p.screen().Screen();
         p.frames(60);
         p.screen().Sel_screen(playscreen::Panel::Cleared);
         p.frames(10);
         p.screen().next();
         p.frames(120);
     }},
};

std::string describe(const ScreenElement& e) {
    std::string path = e.object->name();
    for (const Transform* t = e.object->transform().parent(); t; t = t->parent())
        path = t->game_object().name() + "/" + path;
    const char* kind = e.kind == ScreenElement::Kind::Control ? "control"
                       : e.kind == ScreenElement::Kind::Text  ? "text"
                                                              : "picture";
    std::ostringstream out;
    out << kind << " " << path << " [" << int(e.box.x0) << "," << int(e.box.y0) << " - " << int(e.box.x1) << ","
        << int(e.box.y1) << "]";
    return out.str();
}

// Walks up the parents starting at the object itself, so an object counts as within itself. That
// is what keeps two elements of one object, such as a control and its text, from being compared.
bool within(const GameObject& inner, const GameObject& outer) {
    for (const Transform* t = &inner.transform(); t; t = t->parent())
        if (&t->game_object() == &outer) return true;
    return false;
}

// The outermost button an element is part of, or none.
const Button* enclosing_button(const GameObject& o) {
    const Button* found = nullptr;
    for (const Transform* t = &o.transform(); t; t = t->parent())
        if (const Button* b = t->game_object().get_component<Button>()) found = b;
    return found;
}

// The parts of one button (its label, its signs, a tap catcher of its own) are that button.
bool same_control(const GameObject& a, const GameObject& b) {
    const Button* owner = enclosing_button(a);
    return owner && owner == enclosing_button(b);
}

bool solid_cover(const ScreenElement& cover, const ScreenElement& e) {
    return cover.kind == ScreenElement::Kind::Picture && cover.color.a >= 0.9f && cover.box.x0 <= e.box.x0 &&
           cover.box.y0 <= e.box.y0 && cover.box.x1 >= e.box.x1 && cover.box.y1 >= e.box.y1;
}

bool slid_away(const ScreenElement& e, const Screen& screen) {
    return !e.box.overlaps({0, 0, float(screen.width), float(screen.height)}) &&
           e.object->get_component_in_parent<AnimatedPanel>();
}

// What the player can see: elements not hidden under a solid picture drawn after them, nor on a
// panel slid out of view. Pictures that hold other elements are backgrounds, which may lie under
// anything.
std::vector<ScreenElement> seen(const std::vector<ScreenElement>& all, const Screen& screen) {
    std::vector<ScreenElement> out;
    for (size_t i = 0; i < all.size(); ++i) {
        const ScreenElement& e = all[i];
        bool hidden = slid_away(e, screen), background = false;
        for (size_t j = i + 1; j < all.size(); ++j) {
            if (within(*all[j].object, *e.object))
                background |= all[j].object != e.object && e.kind == ScreenElement::Kind::Picture;
            else hidden |= solid_cover(all[j], e);
        }
        if (!hidden && !background) out.push_back(e);
    }
    return out;
}

// Gathers the messages instead of failing at the first, so one run shows all that is wrong with a
// panel.
struct Fault {
    std::vector<std::string> lines;
    void add(const std::string& s) { lines.push_back(s); }
};

bool covers_screen(const ScreenElement& e, const Screen& screen) {
    return e.kind == ScreenElement::Kind::Picture && e.color.a >= 0.9f && e.box.x0 <= 0.5f && e.box.y0 <= 0.5f &&
           e.box.x1 >= float(screen.width) - 0.5f && e.box.y1 >= float(screen.height) - 0.5f;
}

// A panel that covers the screen takes the player's taps: a control drawn over it must be its own.
void check_live_over_panels(const std::vector<ScreenElement>& all, const Screen& screen, Fault& fault) {
    for (size_t i = 0; i < all.size(); ++i) {
        if (all[i].kind != ScreenElement::Kind::Control || slid_away(all[i], screen)) continue;
        for (size_t j = 0; j < i; ++j)
            if (covers_screen(all[j], screen) && !within(*all[i].object, *all[j].object)) {
                fault.add("live over another panel: " + describe(all[i]) + " over " + describe(all[j]));
                break;
            }
    }
}

void check(const std::vector<ScreenElement>& elements, const std::vector<BannerView::ScreenBox>& banners,
           const Screen& screen, Fault& fault) {
    check_live_over_panels(elements, screen, fault);
    std::vector<ScreenElement> shown = seen(elements, screen);
    std::set<std::pair<const GameObject*, const GameObject*>> told;  // one line for each pair of objects
    auto once = [&](const GameObject* a, const GameObject* b) { return told.insert({a, b}).second; };
    for (size_t i = 0; i < shown.size(); ++i) {
        const ScreenElement& a = shown[i];
        if (a.box.x0 < -0.5f || a.box.y0 < -0.5f || a.box.x1 > float(screen.width) + 0.5f ||
            a.box.y1 > float(screen.height) + 0.5f)
            if (a.kind != ScreenElement::Kind::Picture && once(a.object, nullptr))
                fault.add("off the screen: " + describe(a));
        for (size_t j = i + 1; j < shown.size(); ++j) {
            const ScreenElement& b = shown[j];
            if (within(*a.object, *b.object) || within(*b.object, *a.object) || same_control(*a.object, *b.object)) continue;
            if (a.box.overlaps(b.box) && once(a.object, b.object))
                fault.add("overlap: " + describe(a) + " and " + describe(b));
        }
        if (a.kind == ScreenElement::Kind::Picture) continue;
        for (const BannerView::ScreenBox& banner : banners)
            if (a.box.overlaps({banner.x0, banner.y0, banner.x1, banner.y1}) && once(nullptr, a.object))
                fault.add("under a banner: " + describe(a));
        if (a.kind == ScreenElement::Kind::Text) {
            double contrast = worst_contrast(a.color, a.backing.color);
            if (contrast < kMinContrast) fault.add("contrast " + std::to_string(contrast).substr(0, 4) + ": " + describe(a));
        }
    }
}

// A strip banner at the top or the bottom keeps its strip across the whole width for itself (a
// smart banner spans it, and the HUD must not depend on the banner's width); the rectangle banner
// and a banner in the middle keep their own box.
std::vector<BannerView::ScreenBox> banner_strips(Engine& e, const Screen& screen) {
    std::vector<BannerView::ScreenBox> out;
    for (auto& banner : e.system<MobileAdsSdk>()->banners()) {
        if (!banner->visible()) continue;
        BannerView::ScreenBox box = banner->screen_box(screen.width, screen.height);
        // A 320x50 banner is a strip, since 50 is less than 160; a 300x250 one is not, since 250
        // is more than 150.
        bool strip = banner->size().height < banner->size().width / 2 || banner->size().smart;
        // Only a strip touching the top or bottom edge is widened, and its height stays as it was.
        if (strip && (box.y0 <= 0 || box.y1 >= float(screen.height))) box.x0 = 0, box.x1 = float(screen.width);
        out.push_back(box);
    }
    return out;
}

class ScreenLayout : public ::testing::TestWithParam<Panel> {};

TEST_P(ScreenLayout, NothingOverlapsHidesUnderABannerOrReadsPoorly) {
    for (const Screen& screen : kScreens) {
        EngineConfig config;
        config.content_dir = WC_CONTENT_DIR;
        config.systems = wc::engine_systems();
        Engine e(config);
        ASSERT_TRUE(e.ok()) << e.error();
        e.device.screen_width = screen.width;
        e.device.screen_height = screen.height;
        e.prefs.set_int("coins", 0);
        e.prefs.set_int("lvl_load", GetParam().mission);
        // Class-wide screen numbers outlive scenes (and engines in one process): a fresh start.
        manuscript::countMenu = manuscript::Panel::Title;
        playscreen::value = playscreen::Panel::Play;
        std::string error;
        ASSERT_TRUE(e.scenes.load_now(e.scenes.index_of(GetParam().scene), error)) << error;
        // A full-screen ad holds the game, and the banner's wait with it: these leave at once.
        e.system<MobileAdsSdk>()->settings.ad_seconds = 0;
        e.system<PlacementNetwork>()->settings.ad_seconds = 0;
        Play play(e);
        play.frames(kBannerLoadFrames);
        GetParam().open(play);
        if (GetParam().rec_banner) play.frames(kBannerFrames);
        std::vector<BannerView::ScreenBox> banners = banner_strips(e, screen);
        ASSERT_FALSE(banners.empty()) << GetParam().name << ": no banner on screen";
        if (GetParam().rec_banner) {
            ASSERT_EQ(banners.size(), 2u) << GetParam().name << ": the rectangle banner it asks for is not on screen";
        }
        Fault fault;
        check(lay_out_screen(e.world), banners, screen, fault);
        std::string all;
        for (const std::string& line : fault.lines) all += "\n  " + line;
        EXPECT_TRUE(fault.lines.empty()) << GetParam().name << " at " << screen.width << "x" << screen.height << ":" << all;
    }
}

// GoogleTest takes only letters, digits and underscores in these names: "menu skins, not enough
// coins" becomes menu_skins__not_enough_coins. The cast is needed because isalnum is undefined for
// negative char values.
INSTANTIATE_TEST_SUITE_P(Panels, ScreenLayout, ::testing::ValuesIn(kPanels), [](const auto& info) {
    std::string name;
    for (char c : std::string(info.param.name)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
});

}  // namespace
}  // namespace wc

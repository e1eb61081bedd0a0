#pragma once
// Reads the touch-control layer and the main camera and hands one camera-relative movement
// request to the character at every physics step.
#include "platform/core/Registry.h"

class ThirdPersonCharacter;

class ThirdPersonUserControl : public wc::Behaviour {
    WC_CLASS(ThirdPersonUserControl)

    wc::Ref<ThirdPersonCharacter> m_Character;
    wc::Ref<wc::GameObject> m_Cam;  // the main camera's object; its transform steers
    wc::Vec3 m_CamForward{0};
    wc::Vec3 m_Move{0};
    bool m_Jump = false;  // latched in the frame step, consumed by the next physics step
    bool m_Held = false;  // while set the character is handed no steering and stands

    void on_start() override;
    void on_update() override;
    void on_fixed_update() override;
};

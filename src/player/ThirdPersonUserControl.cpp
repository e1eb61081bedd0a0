/*
 * Turns axis, key and button input into one movement request per physics step. The frame step only
 * latches a jump press. The physics step builds the direction from the camera found at start, or
 * from the world axes if there was none, passes it on with crouch and jump, then clears the latch.
 */
#include "player/ThirdPersonUserControl.h"

#include "platform/camera/Camera.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "player/ThirdPersonCharacter.h"

void ThirdPersonUserControl::on_start() {
    wc::Camera* camera = wc::Camera::main(engine().world);
    m_Cam = camera ? &camera->game_object() : nullptr;
    if (!m_Cam)
        engine().log.warning(
            "Warning: no main camera found. Third person character needs a Camera tagged \"MainCamera\", "
            "for camera-relative controls. (" +
            game_object().name() + ")");
    m_Character = get_component<ThirdPersonCharacter>();
}

void ThirdPersonUserControl::on_update() {
    // A press is kept until a physics step takes it, however many frames pass without one.
    if (!m_Jump) m_Jump = engine().system<wc::Input>()->button_down("Jump");
}

void ThirdPersonUserControl::on_fixed_update() {
    const wc::Input& input = *engine().system<wc::Input>();
    float h = input.axis("Horizontal");
    float v = input.axis("Vertical");
    bool crouch = input.key("C");
    if (m_Cam) {
        const wc::Transform& cam = m_Cam->transform();
        // Dropping the height before normalizing keeps the push even whatever the camera's pitch:
        // a forward of (0, -0.6, 0.8) becomes (0, 0, 1), not a push of 0.8.
        m_CamForward = wc::normalized(cam.forward() * wc::Vec3(1, 0, 1));
        m_Move = v * m_CamForward + h * cam.right();
    } else {
        m_Move = v * wc::kForward + h * wc::kRight;
    }
    // The jump is cleared before the call, so a press made while held is lost rather than saved
    // for the release.
    if (m_Held) m_Move = wc::Vec3(0), crouch = m_Jump = false;
    if (m_Character) m_Character->Move(m_Move, crouch, m_Jump);
    m_Jump = false;
}

WC_REGISTER(ThirdPersonUserControl, wc::Behaviour, "ThirdPersonUserControl") {
    c.field("m_Character", &ThirdPersonUserControl::m_Character);
    c.field("m_Cam", &ThirdPersonUserControl::m_Cam);
    c.field("m_CamForward", &ThirdPersonUserControl::m_CamForward);
    c.field("m_Move", &ThirdPersonUserControl::m_Move);
    c.field("m_Jump", &ThirdPersonUserControl::m_Jump);
    c.field("m_Held", &ThirdPersonUserControl::m_Held);
}

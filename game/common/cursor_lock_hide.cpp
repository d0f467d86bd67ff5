/*
 * Hides the pointer once but sets the lock again every frame, so a lock released elsewhere is back
 * by the next frame.
 */
#include "game/common/cursor_lock_hide.hpp"

#include "engine/data/registry.hpp"
#include "engine/input/cursor.hpp"

namespace common {

ENGINE_REGISTER(CursorLockHide, engine::Behaviour, "CursorLockHide") {}

void CursorLockHide::onFirstFrame() { engine::Cursor::setVisible(false); }

void CursorLockHide::onFrame() { engine::Cursor::setLockState(engine::CursorLock::locked); }

}  // namespace common

/*
 * Converts between Qt key codes and virtual-key shortcut values. Letters, digits and F1 to F24 map
 * by offset, while Menu, Return, Enter and Escape go through a switch; every other key gives 0.
 * ShortCutOf adds the Shift, Ctrl and Alt flags to the virtual key, and ToQKeySequence reads the
 * low byte as the key and turns the flags back into Qt modifiers. Enter comes back as Return, and
 * Meta is dropped.
 */
#include "platform/qt/Keys.h"

namespace {

// The virtual key of a Qt key: letters and digits are their characters,
// function keys follow VK_F1, the Menu key is VK_APPS.
uint16_t VirtualKey(int qtKey) {
  if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return static_cast<uint16_t>('A' + (qtKey - Qt::Key_A));
  if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return static_cast<uint16_t>('0' + (qtKey - Qt::Key_0));
  // F5 gives VK_F1 + 4.
  if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return static_cast<uint16_t>(VK_F1 + (qtKey - Qt::Key_F1));
  switch (qtKey) {
    case Qt::Key_Menu:
      return VK_APPS;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return VK_RETURN;
    case Qt::Key_Escape:
      return VK_ESCAPE;
    default:
      return 0;
  }
}

int QtKey(uint16_t vk) {
  if (vk >= 'A' && vk <= 'Z') return Qt::Key_A + (vk - 'A');
  if (vk >= '0' && vk <= '9') return Qt::Key_0 + (vk - '0');
  if (vk >= VK_F1 && vk <= VK_F24) return Qt::Key_F1 + (vk - VK_F1);
  switch (vk) {
    case VK_APPS:
      return Qt::Key_Menu;
    case VK_RETURN:
      return Qt::Key_Return;
    case VK_ESCAPE:
      return Qt::Key_Escape;
    default:
      return 0;
  }
}

}  // namespace

TShortCut ShortCutOf(int qtKey, Qt::KeyboardModifiers modifiers) {
  const uint16_t vk = VirtualKey(qtKey);
  if (!vk) return scNone;
  TShortCut s = vk;
  if (modifiers & Qt::ShiftModifier) s |= scShift;
  if (modifiers & Qt::ControlModifier) s |= scCtrl;
  if (modifiers & Qt::AltModifier) s |= scAlt;
  return s;
}

QKeySequence ToQKeySequence(TShortCut shortCut) {
  // A key with no Qt counterpart gives an empty sequence.
  const int key = QtKey(shortCut & 0xFF);
  if (!key) return {};
  Qt::KeyboardModifiers m;
  if (shortCut & scShift) m |= Qt::ShiftModifier;
  if (shortCut & scCtrl) m |= Qt::ControlModifier;
  if (shortCut & scAlt) m |= Qt::AltModifier;
  return QKeySequence(QKeyCombination(m, static_cast<Qt::Key>(key)));
}

#pragma once
// The process's one instance of T, made at its first use and never destroyed:
// the window system's interfaces, the printer, the clipboard and the spoken
// changes are reached by whatever ends while the process exits (a form or a
// control freed after exit() with the application still alive, or by another
// static's destructor), whatever the order of the static destructors.

template <class T>
T& NeverDestroyed() {
  static T* const instance = new T;
  return *instance;
}

#pragma once
// The window system's objects as the model holds them: a control's peer
// widget and the pixels a canvas draws on. The model only keeps them and
// hands them back to the window system (the WS*.h interfaces); it cannot look
// into them, as no window-system header is on its include path. These lines
// are the one place where the model names the window system's types.

class QWidget;
class QImage;

using TWSWidget = QWidget;
using TWSImage = QImage;

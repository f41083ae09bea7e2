#pragma once
// Colours, pens, brushes, fonts, canvases, bitmaps and pictures: the public
// face of the drawing unit. Each part has a header of its own.

#include "Bitmap.h"
#include "Canvas.h"
#include "Colors.h"
#include "GraphicsObjects.h"
#include "Picture.h"

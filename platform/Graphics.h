#pragma once
// Colours, pens, brushes, fonts, canvases, bitmaps and pictures: the public
// face of the drawing unit. Each part has a header of its own.

#include "Colors.h"
#include "GraphicsObjects.h"
#include "Canvas.h"
#include "Bitmap.h"
#include "Picture.h"

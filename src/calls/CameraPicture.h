#pragma once
// Shows a live camera texture in a raw image the way the sensor delivers it: the material
// turns the picture back by the camera's rotation angle, mirrors it as the screen asks, and
// the aspect fitter follows the turned picture's proportions. The ringing screen and the
// running call differ only in how a vertically mirrored camera is shown.

#include "platform/gui/AspectRatioFitter.h"
#include "platform/gui/RawImage.h"
#include "platform/media/CameraTexture.h"

namespace CameraPicture {

// scaleWhenMirrored: the "_Scale" for a vertically mirrored camera; the other one gets its
// opposite.
void Show(const Engine::Media::CameraTexture& camera, UI::RawImage* image, UI::AspectRatioFitter* fitter,
          float scaleWhenMirrored);

}  // namespace CameraPicture

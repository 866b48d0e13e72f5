/*
 * Passes the camera's texture, rotation and mirroring to the image's material and sets the
 * fitter's proportions; either target may be null.
 */
#include "calls/CameraPicture.h"

#include "platform/engine/Mathf.h"

namespace CameraPicture {

void Show(const Engine::Media::CameraTexture& camera, UI::RawImage* image, UI::AspectRatioFitter* fitter,
          float scaleWhenMirrored) {
    const int angle = camera.videoRotationAngle();
    if (image) {
        image->SetTexture(camera.texture());
        image->SetMaterialFloat("_Rotation", static_cast<float>(angle) * Engine::Mathf::PI / 180.f);
        image->SetMaterialFloat("_Scale", camera.videoVerticallyMirrored() ? scaleWhenMirrored : -scaleWhenMirrored);
    }
    if (fitter) {
        const float width = static_cast<float>(camera.width());
        const float height = static_cast<float>(camera.height());
        // A quarter turn swaps the sides: 640 x 480 at 90 degrees gives 480 / 640 = 0.75, and at 0
        // degrees about 1.33.
        fitter->aspectRatio = (angle == 90 || angle == 270) ? height / width : width / height;
        fitter->Apply();
    }
}

}  // namespace CameraPicture

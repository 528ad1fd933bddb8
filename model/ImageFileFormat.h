// The formats of the image files export and dovrik-render write. Plain C++.
#pragma once

namespace dovrik {

// Jps and Pns are JPEG and PNG files of a side-by-side pair in cross-eyed order (the right-eye image
// on the left), as stereo viewers expect them, whatever the view mode. Gif is the wiggle animation
// of the two eyes' pictures (wiggleGif), whatever the view mode too, and Mpo the multi-picture
// object of the two eyes' JPEG pictures, whatever the view mode as well.
enum class ImageFileFormat { Bmp, Png, Jpeg, Jps, Pns, Gif, Mpo };

} // namespace dovrik

#pragma once
// Reads a real sheet description, the XML property list that comes beside an atlas picture when a sheet is
// shipped as files rather than drawn from recipes. Only what sheets use is understood: dictionaries, arrays,
// strings, numbers and booleans, and the frame entries ("frame"/"textureRect", "offset"/"spriteOffset",
// "rotated"/"textureRotated", "sourceSize"/"spriteSourceSize", plus "metadata" "textureFileName").
// SpriteFrameCache uses it when it finds a .plist in the resources.
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Value.h"

namespace engine {

class ArtPlistSheet {
public:
    struct Frame {
        std::string name;
        Rect rectInPixels;
        bool rotated = false;
        Vec2 offsetInPixels;
        Size originalSizeInPixels;
    };

    // False when the text is not a property list with a "frames" dictionary.
    bool parse(const std::string& xml);
    const std::vector<Frame>& getFrames() const { return frames_; }
    // The atlas picture named in the metadata ("" when not given).
    const std::string& getTextureFileName() const { return textureFileName_; }

    // The whole property list as a Value (dictionaries become ValueMap, arrays ValueVector).
    static bool parsePropertyList(const std::string& xml, Value& out);

private:
    std::vector<Frame> frames_;
    std::string textureFileName_;
};

}  // namespace engine

#pragma once

namespace tc {

enum class ScreenOrientation { Landscape, Portrait };

// The game's view of the display. The front end follows what the game asks for.
class Screen {
public:
    int width = 960;
    int height = 640;
    bool fullScreen = false;
    ScreenOrientation orientation = ScreenOrientation::Landscape;
    bool neverSleep = false;
    int changeCount = 0;  // bumped on every request, so the front end can notice

    void setResolution(int w, int h, bool full) {
        width = w; height = h; fullScreen = full;
        orientation = w >= h ? ScreenOrientation::Landscape : ScreenOrientation::Portrait;
        ++changeCount;
    }
    void setOrientation(ScreenOrientation o) {
        if (o != orientation && ((o == ScreenOrientation::Portrait) == (width > height))) {
            int t = width; width = height; height = t;
        }
        orientation = o;
        ++changeCount;
    }
    float aspect() const { return height > 0 ? float(width) / float(height) : 1.0f; }
};

}  // namespace tc

#pragma once

#include "link/link_screen.h"

#include <QRect>

typedef struct _XDisplay Display;
struct _XImage;

// Reads window pixels through a shared memory segment (MIT-SHM): the server writes them
// straight into our memory instead of sending them over the socket, which is most of a scan
// tick's cost otherwise. Off when the server is remote or lacks the extension; the caller then
// reads the plain way.
class TX11ShmImage {
public:
    TX11ShmImage() = default;
    ~TX11ShmImage();
    TX11ShmImage(const TX11ShmImage&) = delete;
    TX11ShmImage& operator=(const TX11ShmImage&) = delete;

    // The pixels of area (window coordinates, wholly inside the window and on the screen) of a
    // window of that depth and visual, or nullptr when shared memory cannot serve. The image
    // stays ours until the next call.
    _XImage* Read(Display* display, unsigned long window, const QRect& area, int depth,
                  void* visual);
    // For tests: attach with an id that names no segment the server can see.
    void UseForeignSegmentIds() { FForeignIds = true; }

private:
    bool Prepare(Display* display, QSize size, int depth, void* visual);
    void Release();

    Display* FDisplay = nullptr;
    _XImage* FImage = nullptr;
    struct TSegment;
    TSegment* FSegment = nullptr;
    bool FUnavailable = false;
    bool FForeignIds = false;
    int FDepth = 0;
    void* FVisual = nullptr;
};

#include "link/x11_shm_image.h"

#include "link/x11_display.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

struct TX11ShmImage::TSegment {
    XShmSegmentInfo Info{};
};

TX11ShmImage::~TX11ShmImage() {
    Release();
}

void TX11ShmImage::Release() {
    if (FSegment != nullptr) {
        XShmDetach(FDisplay, &FSegment->Info);
        XSync(FDisplay, False);
        shmdt(FSegment->Info.shmaddr);
        delete FSegment;
        FSegment = nullptr;
    }
    if (FImage != nullptr) {
        FImage->data = nullptr; // the segment, already gone
        XDestroyImage(FImage);
        FImage = nullptr;
    }
}

// Any failure here means the server cannot share memory with us: the caller stops asking.
bool TX11ShmImage::Prepare(Display* display, QSize size, int depth, void* visual) {
    if (FImage != nullptr && FDisplay == display && FImage->width == size.width() &&
        FImage->height == size.height() && FDepth == depth && FVisual == visual)
        return true;
    Release();
    FDisplay = display;
    FDepth = depth;
    FVisual = visual;
    FSegment = new TSegment;
    XShmSegmentInfo& info = FSegment->Info;
    FImage = XShmCreateImage(display, static_cast<Visual*>(visual), unsigned(depth), ZPixmap,
                             nullptr, &info, unsigned(size.width()), unsigned(size.height()));
    if (FImage == nullptr) {
        delete FSegment;
        FSegment = nullptr;
        return false;
    }
    info.shmid =
        shmget(IPC_PRIVATE, std::size_t(FImage->bytes_per_line) * FImage->height, IPC_CREAT | 0600);
    info.shmaddr = info.shmid < 0 ? reinterpret_cast<char*>(-1)
                                  : static_cast<char*>(shmat(info.shmid, nullptr, 0));
    if (info.shmid < 0 || info.shmaddr == reinterpret_cast<char*>(-1)) {
        if (info.shmid >= 0)
            shmctl(info.shmid, IPC_RMID, nullptr);
        delete FSegment;
        FSegment = nullptr;
        XDestroyImage(FImage);
        FImage = nullptr;
        return false;
    }
    FImage->data = info.shmaddr;
    info.readOnly = False;
    TX11ErrorTrap attach(display);
    const int ownId = info.shmid;
    if (FForeignIds)
        info.shmid = 0x7FFFFFFF; // no id the kernel hands out so soon
    const bool attached = XShmAttach(display, &info) != 0 && !attach.Failed();
    info.shmid = ownId;
    // Marked for removal now: the segment goes when both sides let go, even after a crash.
    shmctl(info.shmid, IPC_RMID, nullptr);
    if (!attached) {
        shmdt(info.shmaddr);
        delete FSegment;
        FSegment = nullptr;
        FImage->data = nullptr;
        XDestroyImage(FImage);
        FImage = nullptr;
        return false;
    }
    return true;
}

_XImage* TX11ShmImage::Read(Display* display, unsigned long window, const QRect& area, int depth,
                            void* visual) {
    if (FUnavailable)
        return nullptr;
    if (!XShmQueryExtension(display) || !Prepare(display, area.size(), depth, visual)) {
        FUnavailable = true;
        return nullptr;
    }
    TX11ErrorTrap trap(display);
    const bool ok = XShmGetImage(display, window, FImage, area.x(), area.y(), AllPlanes) != 0;
    if (trap.Failed() || !ok)
        return nullptr;
    return FImage;
}

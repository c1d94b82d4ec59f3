#pragma once

#include "link/conn_config.h"
#include "link/link_screen.h"

#include <QPoint>
#include <QString>
#include <optional>

// Measures a board showing the start position, with point (in window's coordinates) on the
// top-left intersection: finds the other rook eight intersections to the right, sets the grid
// (x, y, square_width), the point of the board window inside its top-level window (formx,
// formy) and the fourteen signatures, keeping mask_radius. Red may stand at either side: the
// pieces' colours tell which, and the signatures are taken from the right squares either way.
// False, with config unchanged and why (when given) saying what failed, when the point lies
// within 128 pixels of the right or bottom edge, the window is gone, no repeat of the reference
// sample is found, the colours do not tell the red side from the black one, or the board read
// back with the new scheme is not the start position (a grid that missed the intersections).
bool Calibrate(ILinkScreen& screen, TLinkWindow window, QPoint point, TConnConfig& config,
               QString* why = nullptr);

// The same for a grid already known: the top-left intersection at point and the pitch.
bool CalibrateGrid(ILinkScreen& screen, TLinkWindow window, QPoint point, int pitch,
                   TConnConfig& config, QString* why = nullptr);

// The first step of Calibrate alone: the pitch from the rook at point and its repeat eight
// intersections to the right; nullopt when there is none.
std::optional<int> MeasurePitch(ILinkScreen& screen, TLinkWindow window, QPoint point);

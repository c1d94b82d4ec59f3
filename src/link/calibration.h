#pragma once

#include "link/conn_config.h"
#include "link/link_screen.h"

#include <QPoint>

// Measures a board showing the start position, red at the bottom, with point (in window's
// coordinates) on the top-left intersection: finds the other black rook eight intersections to
// the right, sets the grid (x, y, square_width), the point of the board window inside its
// top-level window (formx, formy) and the fourteen signatures, keeping mask_radius. False, with
// config unchanged, when the point lies within 128 pixels of the right or bottom edge, the
// window is gone or no repeat of the reference sample is found.
bool Calibrate(ILinkScreen& screen, TLinkWindow window, QPoint point, TConnConfig& config);

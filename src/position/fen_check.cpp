#include "position/placement.h"
#include "position/tcc_position.h"

using namespace tcc;

bool TccPosition::HasPlayablePlacement() const {
    if (m_Pieces[SideTag(kRed)] == 0 || m_Pieces[SideTag(kBlack)] == 0)
        return false;
    for (int slot = 16; slot < 48; ++slot) {
        const int sq = m_Pieces[slot];
        if (sq != 0 && !CanStandOn(SideOfSlot(slot), KindOfSlot(slot), sq))
            return false;
    }
    return true;
}

bool TccPosition::IsPlayableFen(std::string& text) {
    // Most records give the usual start, which needs no probe.
    if (text.starts_with(kStartFen) &&
        (text.size() == kStartFen.size() || text[kStartFen.size()] == ' ')) {
        text.resize(kStartFen.size());
        return true;
    }
    TccPosition probe;
    // With the side not to move in check the mover could take the king; engines fail on that.
    return IsValidFen(text) && probe.SetFen(text) && probe.HasPlayablePlacement() &&
           !probe.IsChecked(1 - probe.m_Side);
}

/*
 * Keeps one QSoundEffect for each sound. SetSources makes each effect on first use and reuses it
 * when the sources change. Play ignores an unknown index, a sound that was never set and an effect
 * in error status.
 */
#include "widgets/ccsoundplayer.h"

#include <QSoundEffect>
#include <QUrl>

TccSoundPlayer::TccSoundPlayer(QObject* parent) : QObject(parent) {}

void TccSoundPlayer::SetSources(const std::array<QString, kSoundCount>& files) {
    for (int index = 0; index < kSoundCount; ++index) {
        // An effect is made only on the first call; later calls just point it at a new file.
        if (FEffects[index] == nullptr) {
            FEffects[index] = new QSoundEffect(this);
        }
        FEffects[index]->setSource(QUrl::fromLocalFile(files[index]));
    }
}

void TccSoundPlayer::Play(int index) {
    if (index < 0 || index >= kSoundCount || FEffects[index] == nullptr) {
        return;
    }
    // This is recorded even when the effect is in error and stays silent.
    FLastPlayed = index;
    // A sound still playing is cut short: the newer move matters more.
    if (FEffects[index]->status() != QSoundEffect::Error) {
        FEffects[index]->play();
    }
}

#pragma once

#include <QObject>
#include <QString>
#include <array>

class QSoundEffect;

// Plays the three move sounds (0 move, 1 capture, 2 check) without ever blocking the window.
// Where the machine has no sound device the sounds are silently dropped.
class TccSoundPlayer : public QObject {
    Q_OBJECT

public:
    static constexpr int kSoundCount = 3;

    explicit TccSoundPlayer(QObject* parent = nullptr);

    // Wave files of the three sounds; they are decoded ahead so the first move plays at once.
    void SetSources(const std::array<QString, kSoundCount>& files);
    // Starts a sound and returns at once; an unknown index or an unset sound does nothing.
    void Play(int index);
    // The sound last asked for by Play, -1 before any.
    int LastPlayed() const { return FLastPlayed; }

private:
    std::array<QSoundEffect*, kSoundCount> FEffects{};
    int FLastPlayed = -1;
};

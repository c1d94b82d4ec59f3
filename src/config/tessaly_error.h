#pragma once

#include <QString>
#include <stdexcept>

// An error raised by the window, engine or configuration layers. It carries one of the program's
// fixed message texts, already formatted; handlers at the edge of an event show it to the user.
class TessalyError : public std::runtime_error {
public:
    explicit TessalyError(const QString& message)
        : std::runtime_error(message.toStdString()), FMessage(message) {}

    const QString& Message() const { return FMessage; }

private:
    QString FMessage;
};

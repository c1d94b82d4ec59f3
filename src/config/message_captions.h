#pragma once

#include <QString>

// The caption of every message box ("提示信息") and of error lists ("错误信息"), in the
// interface language.
QString MessageCaption();
QString ErrorCaption();

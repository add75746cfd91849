// The character format lives with the UI kit's rich edit, which applies it.
#pragma once

#include "platform/uikit/CharFormat.h"

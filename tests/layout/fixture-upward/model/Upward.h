#pragma once
// A core header that reaches up into the windows.
#include "shell/MainControl.h"

#pragma once
// The shared enumerations now live with the rules core; this name stays while the scene's files move over.
#include "rules/enums.h"

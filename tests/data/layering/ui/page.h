#pragma once

#include "pile.h"
#include "sweep.h"

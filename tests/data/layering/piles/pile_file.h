#pragma once

#include "sweep.h"

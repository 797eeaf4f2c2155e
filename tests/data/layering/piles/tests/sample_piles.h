#pragma once

#include "pile_file.h"

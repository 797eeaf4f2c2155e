#include "missing.h"
#include "pile.h"
#include "pile_file.h"

#include "test_data.h"

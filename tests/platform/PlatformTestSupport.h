#pragma once

// Small helpers shared by the platform tests.

#include "support/ErrorReportGuard.h"

#pragma once
// Time: fixture header, includes nothing.

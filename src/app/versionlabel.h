#pragma once

class QLabel;
class ResourceModule;

// Puts the program's version line ("Version 3.2.1 build 1430") into label. When the
// version record cannot be read the label keeps its text and the error goes to the
// application-wide handler.
void showProgramVersion(QLabel* label);

// Test seam: the module whose version record is read; nullptr restores the program's own.
void setVersionModuleForTests(const ResourceModule* module);

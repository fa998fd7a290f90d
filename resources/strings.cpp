// The string table and the message table.
#include "platform/win_resource.h"

const RESTEXT programStrings[] = {
    {1, "ZEKO 1.2"},   // window title
    {2, "*.ZKO"},      // data file pattern of the Open dialog
    {3, ""},           // default x-axis title
    {4, ""},           // default y-axis title
    {5, "zeko.hlp"},   // help library
    {6, "Zeko Help"},  // help window title
    {7, "zeko.ini"},   // options file
};
const ULONG programStringCount = sizeof programStrings / sizeof programStrings[0];

const RESTEXT programMessages[] = {
    {1, "The file format was not recognized."},
    {2, "Do you want to loose all changes?"},
    {3, "Failed to load help manager."},
    {4, "Failed to load string."},
    {5, "Failed to display help panel."},
    {6, "This application still doesn't offer any tutorial."},
    {7, "A %dx%d bitmap has been saved."},
    {8, "This file already exists. Do you want to overwrite it?"},
    {9, "This bitmap size is not possible. Check size and dpi."},
    {10, "The print service is not running or does not answer."},
    {11, "There is no default printer to print on."},
    {12, "The printer %s did not accept the job."},
    {13, "You may not write this file or its folder."},
    {14, "The disk is full or the file is larger than allowed."},
    {15, "The file cannot be written: %s"},
};
const ULONG programMessageCount = sizeof programMessages / sizeof programMessages[0];

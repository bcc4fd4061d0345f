// morvane-cli: project files and offline rendering from the command line.

#include "RenderCommand.h"
#include "app/model/ProjectDocument.h"

#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>

namespace
{

constexpr const char* usageText = "usage: morvane-cli new\n"
                                  "       morvane-cli check FILE\n"
                                  "       morvane-cli normalize FILE\n"
                                  "       morvane-cli render [--project FILE] [--events FILE] [--sample-rate R] [--block N]\n"
                                  "                          [--seconds S] [--tempo BPM] [--ppq Q] [--midi OUT.mid]\n"
                                  "                          [--console] [--pad-text]\n"
                                  "       morvane-cli render --list-widgets\n"
                                  "       morvane-cli [COMMAND] --help\n";

int usage()
{
    std::cerr << usageText;
    return 2;
}

/** "--help" or "-h" anywhere asks for the usage, whatever the command. */
bool asksForHelp (int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::string (argv[i]) == "--help" || std::string (argv[i]) == "-h")
            return true;

    return false;
}

/** The file's bytes; a file that cannot be opened reads as empty text, which the parser rejects. */
std::string readFile (const std::string& path)
{
    std::ifstream in (path, std::ios::binary);
    return { std::istreambuf_iterator<char> (in), std::istreambuf_iterator<char>() };
}

/** Reads the file into model as a project import does; false after printing the error line. */
bool readProject (const std::string& path, morvane::DataModel& model)
{
    try
    {
        morvane::ProjectDocument::readText (readFile (path), model);
        return true;
    }
    catch (const std::exception& e)
    {
        std::cerr << "File error: " << e.what() << "\n";
        return false;
    }
}

} // namespace

int main (int argc, char** argv)
{
    const std::string command = argc > 1 ? argv[1] : "";

    if (asksForHelp (argc, argv))
    {
        std::cout << usageText;
        return 0;
    }

    if (command == "render")
        return morvane::cli::render ({ argv + 2, argv + argc });

    if (command == "new" && argc == 2)
    {
        std::cout << morvane::ProjectDocument::toText (morvane::DataModel {});
        return 0;
    }

    if ((command == "check" || command == "normalize") && argc == 3)
    {
        morvane::DataModel model;

        if (! readProject (argv[2], model))
            return 1;

        if (command == "check")
            std::cout << "ok\n";
        else
            std::cout << morvane::ProjectDocument::toText (model);

        return 0;
    }

    return usage();
}

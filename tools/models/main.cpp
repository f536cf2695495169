// touchline_models: makes the model files the game ships (data/models/*.glb) from code.
//   touchline_models write DIR    writes every generator's files into DIR
//   touchline_models check DIR    exits 1 naming each file in DIR that differs from what the
//                                 generators make now (the shipped files are kept in step with
//                                 their code this way)

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "GltfBuilder.h"

namespace {

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 || (std::string(argv[1]) != "write" && std::string(argv[1]) != "check")) {
        std::cerr << "usage: touchline_models write|check DIRECTORY\n";
        return 2;
    }
    const bool write = std::string(argv[1]) == "write";
    const std::filesystem::path directory = argv[2];
    int differing = 0;
    try {
        for (const auto& [name, generate] : Models::Generators()) {
            for (const Models::ModelFile& file : generate()) {
                const std::filesystem::path path = directory / file.name;
                if (write) {
                    std::filesystem::create_directories(directory);
                    std::ofstream out(path, std::ios::binary | std::ios::trunc);
                    out.write(file.bytes.data(), static_cast<std::streamsize>(file.bytes.size()));
                    if (!out) {
                        std::cerr << "touchline_models: cannot write " << path.string() << "\n";
                        return 1;
                    }
                    std::cout << path.string() << ": " << file.bytes.size() << " bytes (" << name << ")\n";
                } else if (ReadFile(path) != file.bytes) {
                    std::cerr << "touchline_models: " << path.string() << " differs from what the " << name
                              << " generator makes now (run: touchline_models write " << directory.string() << ")\n";
                    ++differing;
                }
            }
        }
    } catch (const std::exception& e) {
        std::cerr << "touchline_models: " << e.what() << "\n";
        return 1;
    }
    return differing == 0 ? 0 : 1;
}

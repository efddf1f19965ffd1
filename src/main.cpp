// ppi-complexes: finds protein complexes in a protein-protein interaction
// network. The work lives in the library; this entry point only reads the
// command line and runs the pipeline.
#include <cstdio>

#include "app/run.hpp"

int main(int argc, char** argv) {
    (void)argc;
    (void)argv;
    ppi::RunOptions options;
    return ppi::run(options, stdout, stderr);
}
